// Speakers are numbered in the order their names first come, whatever the
// names hash to: names alike but for their last bytes, names of every
// length, the empty name and names with zero bytes among them.
#include "speechbake/speaker_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace speechbake {
namespace {

TEST(SpeakerNumbersTest, NamesAreNumberedInTheOrderTheyFirstCome) {
  std::vector<std::string> names = {"", std::string("a\0b", 3), std::string("a\0c", 3)};
  for (int i = 0; i < 5000; ++i) names.push_back("Hero" + std::to_string(i));
  for (int length = 1; length < 40; ++length) names.push_back(std::string(length, 'x'));
  SpeakerNumbers numbers;
  for (size_t i = 0; i < names.size(); ++i) {
    const auto [number, added] = numbers.FindOrAdd(names[i], static_cast<uint32_t>(i));
    ASSERT_TRUE(added) << i;
    ASSERT_EQ(number, i);
  }
  // Asked again, in another order, every name keeps its number.
  for (size_t i = names.size(); i-- > 0;) {
    const auto [number, added] = numbers.FindOrAdd(names[i], 999999);
    ASSERT_FALSE(added) << i;
    ASSERT_EQ(number, i);
  }
}

}  // namespace
}  // namespace speechbake
