#include "buildlib/c_numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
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
  const std::string_view rest = text.substr(start);
  // Most cells are plain decimals: read in place. A "0x" after the sign
  // makes strtod read hexadecimal, and "inf" or "nan" have no digits; those
  // go the long way.
  const size_t decimal = DecimalPrefix(rest);
  const size_t sign = (rest[0] == '+' || rest[0] == '-') ? 1 : 0;
  const bool hexadecimal =
      rest.size() > sign + 1 && rest[sign] == '0' && (rest[sign + 1] == 'x' || rest[sign + 1] == 'X');
  if (decimal > 0 && !hexadecimal) return NarrowToFloat(ReadDecimal(rest.substr(0, decimal)));
  // strtod needs a zero-terminated text; only this cell is copied, never the
  // table it lies in.
  std::string number(text.substr(start));
  return NarrowToFloat(std::strtod(number.c_str(), nullptr));
}

size_t DecimalPrefix(std::string_view text) {
  auto digits_from = [text](size_t at) {
    size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return end - at;
  };
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const size_t whole = digits_from(at);
  at += whole;
  size_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    fraction = digits_from(at + 1);
    at += 1 + fraction;
  }
  if (whole + fraction == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const size_t exponent_digits = digits_from(exponent);
    if (exponent_digits > 0) at = exponent + exponent_digits;  // "2e" is the number 2 and a letter
  }
  return at;
}

namespace {

// from_chars rounds as strtod and strtof do; it takes no plus sign, and
// leaves values past the range (which they make infinities or zeros) to them.
template <typename Real, typename Strto>
Real ReadDecimalWith(std::string_view spelling, Strto strto) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  std::string_view digits = spelling;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  Real value = 0;
  const std::from_chars_result read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (read.ec == std::errc() && read.ptr == digits.data() + digits.size()) return value;
#endif
  const std::string copy(spelling);
  return strto(copy.c_str(), nullptr);
}

}  // namespace

namespace {

// Most real cells are short plain decimals ("1.25", "-0.5"). With no
// exponent and few enough digits (7 for single, 15 for double precision),
// the digits are an integer and the fraction a power of ten, both exact in
// the precision read, so one division, which the hardware rounds correctly,
// gives the correctly rounded value any exact reader gives. False for any
// other spelling.
template <typename Real>
bool ReadShortDecimal(std::string_view spelling, Real* value) {
  static constexpr Real kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr int kMostDigits = sizeof(Real) == sizeof(float) ? 7 : 15;
  size_t at = 0;
  const bool negative = !spelling.empty() && spelling[0] == '-';
  if (!spelling.empty() && (spelling[0] == '-' || spelling[0] == '+')) ++at;
  uint64_t digits = 0;
  int count = 0;
  int fraction = -1;  // digits after the point, once there is one
  for (; at < spelling.size(); ++at) {
    const char c = spelling[at];
    if (c >= '0' && c <= '9') {
      if (++count > kMostDigits) return false;
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  Real read = static_cast<Real>(digits);
  if (fraction > 0) read /= kPowersOfTen[fraction];
  *value = negative ? -read : read;
  return true;
}

}  // namespace

double ReadDecimal(std::string_view spelling) {
  double value = 0.0;
  if (ReadShortDecimal(spelling, &value)) return value;
  return ReadDecimalWith<double>(spelling, [](const char* text, char** end) { return std::strtod(text, end); });
}

float ReadDecimalFloat(std::string_view spelling) {
  float value = 0.0f;
  if (ReadShortDecimal(spelling, &value)) return value;
  return ReadDecimalWith<float>(spelling, [](const char* text, char** end) { return std::strtof(text, end); });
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
