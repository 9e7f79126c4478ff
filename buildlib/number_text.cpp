#include "buildlib/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "buildlib/c_numbers.h"

namespace buildlib {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Number of digits at text[pos...].
size_t CountDigits(std::string_view text, size_t pos) {
  size_t n = 0;
  while (pos + n < text.size() && IsDigit(text[pos + n])) ++n;
  return n;
}

}  // namespace

namespace {

// A decimal spelling, already checked, read as strtof reads it: rounded to
// the nearest float, with values past the range becoming infinities and
// zeros. The shortcut reads it in place (strtof needs a terminated copy) and
// was a tenth of a lever table's build; it rounds alike, and what it does not
// take (a plus sign aside), out of range values, goes to strtof.
float ReadDecimalReal(std::string_view text) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  float value = 0.0f;
  const std::from_chars_result read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (read.ec == std::errc() && read.ptr == digits.data() + digits.size()) return value;
#endif
  const std::string copy(text);
  return std::strtof(copy.c_str(), nullptr);
}

}  // namespace

ParsedNumber ParseNumber(std::string_view raw) {
  ParsedNumber result;
  std::string_view text = TrimSpace(raw);
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  size_t int_digits = CountDigits(text, pos);
  pos += int_digits;
  bool is_integer_spelling = int_digits > 0 && pos == text.size();

  if (is_integer_spelling) {
    // Accumulate in 64 bits; anything beyond int32 is read as a real below.
    bool negative = text[0] == '-';
    int64_t value = 0;
    bool fits = true;
    for (size_t i = text.size() - int_digits; i < text.size(); ++i) {
      value = value * 10 + (text[i] - '0');
      if (value > int64_t{1} << 32) {
        fits = false;
        break;
      }
    }
    if (negative) value = -value;
    if (fits && value >= std::numeric_limits<int32_t>::min() &&
        value <= std::numeric_limits<int32_t>::max()) {
      result.kind = ParsedNumber::Kind::kInteger;
      result.integer = static_cast<int32_t>(value);
      return result;
    }
  } else {
    size_t frac_digits = 0;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      frac_digits = CountDigits(text, pos);
      pos += frac_digits;
    }
    if (int_digits == 0 && frac_digits == 0) return result;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
      ++pos;
      if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
      size_t exp_digits = CountDigits(text, pos);
      if (exp_digits == 0) return result;
      pos += exp_digits;
    }
    if (pos != text.size()) return result;
  }
  result.kind = ParsedNumber::Kind::kReal;
  result.real = ReadDecimalReal(text);
  return result;
}

int32_t TruncateToInt32(double value, int32_t nan_value) {
  if (std::isnan(value)) return nan_value;
  // Every value strictly between -2^31-1 and 2^31 truncates into range.
  if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::vector<std::string_view> SplitListText(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view piece = TrimSpace(text.substr(start, comma - start));
    if (!piece.empty()) pieces.push_back(piece);
    start = comma + 1;
  }
  return pieces;
}

int32_t LeadingInt(std::string_view text) { return ReadCInt(text); }

float LeadingReal(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && IsCSpace(text[begin])) ++begin;
  size_t at = begin;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const size_t int_digits = CountDigits(text, at);
  bool has_digits = int_digits > 0;
  at += int_digits;
  if (at < text.size() && text[at] == '.') {
    const size_t frac_digits = CountDigits(text, at + 1);
    has_digits = has_digits || frac_digits > 0;
    at += 1 + frac_digits;
  }
  if (!has_digits) return 0.0f;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const size_t exp_digits = CountDigits(text, exponent);
    if (exp_digits > 0) at = exponent + exp_digits;  // "2e" is the number 2 and a letter
  }
  // The prefix is a plain decimal spelling, so strtod reads all of it. It is
  // read to double precision and then rounded to single, as the older tools
  // stored it; reading straight to single can differ in the last bit.
  const std::string number(text.substr(begin, at - begin));
  return NarrowToFloat(std::strtod(number.c_str(), nullptr));
}

}  // namespace buildlib
