// Names are found again under their keeper's rules, and numbered as they
// were taken whatever they hash to: names alike but for their last bytes,
// names of every length, the empty name and names with zero bytes.
#include "registry/open_name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry/name_index.h"

namespace registry {
namespace {

template <class Index>
std::vector<uint32_t> TakeAll(Index& index, const std::vector<std::string>& names) {
  std::vector<uint32_t> found;
  std::vector<std::string_view> taken;
  for (const std::string& name : names) {
    const uint32_t number = index.FindOrAdd(name, static_cast<uint32_t>(taken.size()),
                                            [&taken](uint32_t n) { return taken[n]; });
    if (number == Index::kAbsent) taken.push_back(name);
    found.push_back(number == Index::kAbsent ? static_cast<uint32_t>(taken.size() - 1) : number);
  }
  return found;
}

TEST(OpenNameIndexTest, NamesAreNumberedInTheOrderTheyWereTaken) {
  std::vector<std::string> names = {"", std::string("a\0b", 3), std::string("a\0c", 3), "Zed", "zed"};
  for (int i = 0; i < 5000; ++i) names.push_back("Hero" + std::to_string(i));
  for (int length = 1; length < 40; ++length) names.push_back(std::string(length, 'x'));
  std::vector<std::string> twice = names;
  twice.insert(twice.end(), names.rbegin(), names.rend());

  OpenNameIndex<ExactNameRules> exact;
  const std::vector<uint32_t> numbers = TakeAll(exact, twice);
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(numbers[i], i) << names[i];
    ASSERT_EQ(numbers[twice.size() - 1 - i], i) << names[i];
  }
}

TEST(OpenNameIndexTest, RegistryNamesMatchWithoutCase) {
  NameIndex index;
  const std::vector<uint32_t> numbers = TakeAll(index, {"Sword", "sWORD", "Shield", "SHIELD", "Swords"});
  EXPECT_EQ(numbers, (std::vector<uint32_t>{0, 0, 1, 1, 2}));
}

}  // namespace
}  // namespace registry
