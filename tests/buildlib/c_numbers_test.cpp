// The C-style number readers, on cells that are exact heap copies (so a
// reader looking past a cell's end is caught) and on views into longer text.
#include "buildlib/c_numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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
