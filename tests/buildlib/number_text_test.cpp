// The leading-number readers: the prefix of a text read as a number, the
// rest ignored, as the item tables' skill entries and crippled-part lists are read.
#include "buildlib/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace buildlib {
namespace {

TEST(LeadingNumber, ReadsThePrefixAndIgnoresTheRest) {
  struct Case {
    const char* text;
    int32_t integer;
    float real;
  };
  const Case kCases[] = {
      {"3", 3, 3.0f},          {"  -2", -2, -2.0f},       {"+7", 7, 7.0f},
      {"12abc", 12, 12.0f},    {"1.5", 1, 1.5f},          {".5", 0, 0.5f},
      {"2e1", 2, 20.0f},       {"2e", 2, 2.0f},           {"-", 0, 0.0f},
      {"x3", 0, 0.0f},         {"", 0, 0.0f},             {"0x10", 0, 0.0f},
      {"inf", 0, 0.0f},        {"nan", 0, 0.0f},          {"\t\v 9", 9, 9.0f},
      {"- 4", 0, 0.0f},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(LeadingInt(c.text), c.integer) << '"' << c.text << '"';
    EXPECT_EQ(LeadingReal(c.text), c.real) << '"' << c.text << '"';
  }
}

TEST(LeadingNumber, RealsAreReadToDoubleThenRoundedToSingle) {
  // 1 + 2^-24 + 2^-60: read straight to single it rounds up to 1 + 2^-23; read
  // to double it lands on 1 + 2^-24, a tie that rounds to even, 1.0.
  EXPECT_EQ(LeadingReal("1.000000059604644776257986737988403547205962240695953369140625"),
            1.0f);
  EXPECT_EQ(LeadingReal("0.1"), static_cast<float>(0.1));
}

TEST(LeadingNumber, OutOfRangeValuesClampInsteadOfOverflowing) {
  EXPECT_EQ(LeadingInt("2147483647"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(LeadingInt("2147483648"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(LeadingInt("-2147483648"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(LeadingInt("-99999999999999999999999"), std::numeric_limits<int32_t>::min());
  EXPECT_TRUE(std::isinf(LeadingReal("1e999")));
  EXPECT_EQ(LeadingReal("1e-999"), 0.0f);
}

}  // namespace
}  // namespace buildlib
