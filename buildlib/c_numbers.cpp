#include "buildlib/c_numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace buildlib {

int32_t ReadCInt(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && IsCSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // The magnitude is held at 2^31 (that of INT32_MIN) so that no run of
  // digits can overflow it.
  constexpr int64_t kLimit = int64_t{1} << 31;
  int64_t magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    magnitude = magnitude * 10 + (text[at] - '0');
    if (magnitude > kLimit) magnitude = kLimit;
  }
  int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

float ReadCReal(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && IsCSpace(text[start])) ++start;
  if (start == text.size()) return 0.0f;
  // strtod needs a zero-terminated text; only this cell is copied, never the
  // table it lies in.
  std::string number(text.substr(start));
  return NarrowToFloat(std::strtod(number.c_str(), nullptr));
}

float NarrowToFloat(double value) {
  // Converting a double beyond the single range is undefined in C++, so the
  // rounding is spelt out: from half a step above FLT_MAX (2^128 - 2^103) a
  // value rounds to infinity, below that to FLT_MAX.
  constexpr double kRoundsToInfinity = 0x1.ffffffp+127;
  double magnitude = std::fabs(value);
  if (magnitude > FLT_MAX) {
    float limit = magnitude >= kRoundsToInfinity ? std::numeric_limits<float>::infinity() : FLT_MAX;
    return value < 0 ? -limit : limit;
  }
  return static_cast<float>(value);
}

}  // namespace buildlib
