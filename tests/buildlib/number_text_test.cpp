// The leading-number readers: the prefix of a text read as a number, the
// rest ignored, as the item tables' skill entries and crippled-part lists are read.
#include "buildlib/number_text.h"

#include "buildlib/c_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace buildlib {
namespace {

// Random decimal spellings, the same on every run.
class RandomSpellings {
 public:
  explicit RandomSpellings(uint64_t seed) : seed_(seed) {}
  uint32_t Next() {
    seed_ = seed_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<uint32_t>(seed_ >> 33);
  }
  // A short plain decimal, as most cells hold: an optional sign, then 1 to
  // `most_digits` digits with a point among them or after them.
  std::string Short(int most_digits) {
    std::string text = (Next() % 4 == 0) ? "-" : (Next() % 8 == 0 ? "+" : "");
    const int digits = 1 + static_cast<int>(Next() % static_cast<uint32_t>(most_digits));
    const int point = static_cast<int>(Next() % static_cast<uint32_t>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + Next() % 10);
    }
    if (point == digits) text += '.';
    return text;
  }

 private:
  uint64_t seed_;
};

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
  // Short spellings, as most cells hold them, up to seventeen digits (around
  // the fifteen the short path reads), read to double as strtod does.
  RandomSpellings random(11);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = random.Short(17);
    const double read = ReadDecimal(text);
    const double expected = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;
    EXPECT_EQ(LeadingReal(text), NarrowToFloat(expected)) << text;
  }
}

TEST(LeadingNumber, OutOfRangeValuesClampInsteadOfOverflowing) {
  EXPECT_EQ(LeadingInt("2147483647"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(LeadingInt("2147483648"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(LeadingInt("-2147483648"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(LeadingInt("-99999999999999999999999"), std::numeric_limits<int32_t>::min());
  EXPECT_TRUE(std::isinf(LeadingReal("1e999")));
  EXPECT_EQ(LeadingReal("1e-999"), 0.0f);
}

// A cell spelled as a decimal real reads as the C library's strtof reads it,
// bit for bit: halfway cases, long mantissas, the edges of the range and
// past them, and a spread of random spellings, long and short.
TEST(ParseNumberTest, RealCellsReadAsTheCLibraryReadsThem) {
  std::vector<std::string> spellings = {
      "1.5", "+1.5", "-0.0", "0.1", "00001.5000", ".5e+3", "5.", "-.25E-2", "16777216.5", "16777217.0",
      "99999999999", "-2147483649", "3.4028234e38", "3.4028235e38", "3.4028236e38", "1e39", "-1e39",
      "1e-38", "1.17549435e-38", "1e-40", "1.4e-45", "7e-46", "7.1e-46", "1e-46", "1e-999", "1e999",
      // Half the smallest subnormal, written out in full.
      "0.00000000000000000000000000000000000000000000070064923216240853546186479164495806564"
      "0130970938257885878534141944895541342930300743319094181060791015625",
      "1.00000005960464477539062500000000000000000000000000001", "1.000000059604644775390625",
  };
  RandomSpellings random(7);
  for (int i = 0; i < 5000; ++i) {
    std::string text = (random.Next() % 4 == 0) ? "-" : "";
    const int whole = static_cast<int>(random.Next() % 12);
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random.Next() % 10);
    text += '.';
    const int fraction = 1 + static_cast<int>(random.Next() % 20);
    for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + random.Next() % 10);
    if (random.Next() % 2 == 0) text += "e" + std::to_string(static_cast<int>(random.Next() % 90) - 45);
    spellings.push_back(text);
  }
  // Short spellings, as most cells hold them: up to eight digits, around the
  // seven the short path reads, no exponent.
  for (int i = 0; i < 20000; ++i) spellings.push_back(random.Short(8));
  for (const std::string& text : spellings) {
    const ParsedNumber parsed = ParseNumber(text);
    ASSERT_EQ(parsed.kind, ParsedNumber::Kind::kReal) << text;
    const float expected = std::strtof(text.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&parsed.real, &expected, sizeof expected), 0)
        << text << ": " << parsed.real << " against " << expected;
  }
}

}  // namespace
}  // namespace buildlib
