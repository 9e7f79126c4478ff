// The C-style number readers, on cells that are exact heap copies (so a
// reader looking past a cell's end is caught) and on views into longer text.
#include "buildlib/c_numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace buildlib {
namespace {

// Each cell read from a heap copy of exactly its bytes, so that
// AddressSanitizer catches a reader that looks past the end of the cell.
template <class T, size_t N>
void ExpectReads(T (*read)(std::string_view), const std::pair<const char*, T> (&cases)[N]) {
  for (const auto& [cell, value] : cases) {
    const std::string text = cell;
    auto bytes = std::make_unique<char[]>(text.size());
    text.copy(bytes.get(), text.size());
    EXPECT_EQ(read(std::string_view(bytes.get(), text.size())), value) << "cell \"" << cell << "\"";
  }
}

TEST(ReadCIntTest, ReadsLikeAtoi) {
  const std::pair<const char*, int32_t> cases[] = {
      {"12", 12},         {"12abc", 12},       {"abc", 0},          {"", 0},
      {"  -7", -7},       {"\t+3", 3},         {"- 3", 0},          {"2.7", 2},
      {"0x1F", 0},        {"2147483647", 2147483647},              {"-2147483648", INT32_MIN},
      {"99999999999", INT32_MAX},              {"-99999999999", INT32_MIN},
  };
  ExpectReads(ReadCInt, cases);
}

TEST(ReadCIntTest, StopsAtTheCellsEndEvenWhenDigitsFollow) {
  const char row[] = "12\t34";
  EXPECT_EQ(ReadCInt(std::string_view(row, 2)), 12);
  EXPECT_EQ(ReadCInt(std::string_view(row, 1)), 1);
}

TEST(ReadCRealTest, ReadsLikeAtof) {
  const std::pair<const char*, float> cases[] = {
      {"2.5", 2.5f}, {" 4.25", 4.25f}, {"1.5e1x", 15.0f}, {"-0.5", -0.5f}, {"abc", 0.0f},
      {"", 0.0f},    {"7", 7.0f},      {".5", 0.5f},      {"0x10", 16.0f},
  };
  ExpectReads(ReadCReal, cases);
}

TEST(ReadCRealTest, StopsAtTheCellsEndAndRoundsLikeTheHardwareAtTheRangesEdge) {
  const char row[] = "2.59";
  EXPECT_EQ(ReadCReal(std::string_view(row, 3)), 2.5f);
  EXPECT_EQ(ReadCReal("1e300"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ReadCReal("-1e300"), -std::numeric_limits<float>::infinity());
  // Just above FLT_MAX but nearer to it than to the next power of two: FLT_MAX.
  EXPECT_EQ(ReadCReal("3.4028235e38"), FLT_MAX);
  EXPECT_EQ(ReadCReal("-3.4028235e38"), -FLT_MAX);
  EXPECT_EQ(ReadCReal("3.4028236e38"), std::numeric_limits<float>::infinity());
}

// Every spelling reads as the C library's strtod reads its zero-terminated
// copy, narrowed: trailing letters, hexadecimal, infinities, exponents
// without digits, halfway cases, the edges of the range and past them, and a
// spread of random spellings with something after them.
TEST(ReadCRealTest, ReadsEverySpellingAsStrtodDoes) {
  std::vector<std::string> spellings = {
      "1e",     "1e+",     "1e+x",     ".e1",        "-.5x",      "0x1p3",    "-0X1A",      "0x",
      "0xg",    "+0x10",   "inf",      "-Infinity",  "nan(12)",   "+-1",      ".",          "-",
      "1.5.3",  "1,5",     "00012.50", "+.5e-3",     "1e400",     "-1e400",   "1e-400",     "4.9e-324",
      "2.4703282292062327e-324",       "2.4703282292062328e-324",   "1.4e-45",  "7e-46",
      "3.4028235677973366e38",         "3.4028235677973367e38",     "0.1",      "9007199254740993",
      "1.00000005960464477539062500000000000000000000000000001",   "  \v 2.5",
  };
  uint64_t seed = 11;
  auto next = [&seed] {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return static_cast<uint32_t>(seed >> 33);
  };
  const char* const tails[] = {"", "x", "e", "e+", ".", " 1", "%", "\t7"};
  for (int i = 0; i < 5000; ++i) {
    std::string text = (next() % 4 == 0) ? "-" : "";
    const int whole = static_cast<int>(next() % 20);
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + next() % 10);
    if (next() % 3 != 0) text += '.';
    const int fraction = static_cast<int>(next() % 20);
    for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + next() % 10);
    if (next() % 2 == 0) text += "e" + std::to_string(static_cast<int>(next() % 700) - 350);
    text += tails[next() % 8];
    spellings.push_back(text);
  }
  for (const std::string& text : spellings) {
    const float expected = NarrowToFloat(std::strtod(text.c_str(), nullptr));
    const float read = ReadCReal(text);
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0)
        << text << ": " << read << " against " << expected;
  }
}

TEST(ReadCIntTest, StopsAtTheTextsEndAndHoldsAtTheLimits) {
  const std::pair<std::string_view, int32_t> cases[] = {
      {"12abc", 12},        {"  -7", -7},         {"+3", 3},
      {"abc", 0},           {"", 0},              {"- 1", 0},
      {"99999999999", INT32_MAX}, {"-2147483648", INT32_MIN}, {"-99999999999", INT32_MIN},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadCInt(text), value) << text;
  // A view that ends before the digits do: nothing past its end is read.
  EXPECT_EQ(ReadCInt(std::string_view("123456", 2)), 12);
}

TEST(NarrowToFloatTest, RoundsBeyondTheSingleRange) {
  EXPECT_EQ(NarrowToFloat(2.5), 2.5f);
  EXPECT_EQ(NarrowToFloat(3.4028235e38), FLT_MAX);
  EXPECT_EQ(NarrowToFloat(-3.4028235e38), -FLT_MAX);
  EXPECT_EQ(NarrowToFloat(1e39), std::numeric_limits<float>::infinity());
  EXPECT_EQ(NarrowToFloat(-1e39), -std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace buildlib
