/*
 * Reads cell texts as int32 values, single-precision reals or comma lists of them, on top of the
 * C-style readers of c_numbers.h. ParseNumber sorts a whole trimmed text into integer, real or
 * neither, and IntFromText, FloatFromText and the list readers build on it. LeadingInt and
 * LeadingReal read just a number at the text's start and ignore what follows.
 */
#include "buildlib/number_text.h"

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

ParsedNumber ParseNumber(std::string_view raw) {
  ParsedNumber result;
  std::string_view text = TrimSpace(raw);
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  size_t int_digits = CountDigits(text, pos);
  pos += int_digits;
  // An integer spelling is an optional sign and digits up to the end: "+12" is one, "12." and a
  // lone "-" are not.
  bool is_integer_spelling = int_digits > 0 && pos == text.size();

  if (is_integer_spelling) {
    // Accumulate in 64 bits; anything beyond int32 is read as a real below.
    bool negative = text[0] == '-';
    int64_t value = 0;
    bool fits = true;
    // The digits are the last int_digits characters, which skips a sign.
    for (size_t i = text.size() - int_digits; i < text.size(); ++i) {
      value = value * 10 + (text[i] - '0');
      // Stopping just past 2^32 keeps value far from int64 overflow; "99999999999" stops early and
      // is read as a real. "-2147483648" fits, since the bound is checked before negating.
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
  } else if (text.empty() || DecimalPrefix(text) != text.size()) {
    // A real is one plain decimal number and nothing after it ("2e" is not).
    return result;
  }
  result.kind = ParsedNumber::Kind::kReal;
  result.real = ReadDecimalFloat(text);
  return result;
}

int32_t TruncateToInt32(double value, int32_t nan_value) {
  if (std::isnan(value)) return nan_value;
  // Every value strictly between -2^31-1 and 2^31 truncates into range.
  if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  // Between these bounds truncation lands in range: -2147483648.9 truncates to the int32 minimum
  // itself.
  if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::vector<std::string_view> SplitListText(std::string_view text) {
  std::vector<std::string_view> pieces;
  ForEachListPiece(text, [&pieces](std::string_view piece) {
    pieces.push_back(piece);
    return true;
  });
  return pieces;
}

int32_t LeadingInt(std::string_view text) { return ReadCInt(text); }

float LeadingReal(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && IsCSpace(text[begin])) ++begin;
  const std::string_view rest = text.substr(begin);
  const size_t length = DecimalPrefix(rest);
  // A text with no number at its start, such as "x" or "inf", reads as 0.
  if (length == 0) return 0.0f;
  // Read to double precision and then rounded to single, as the older tools
  // stored it; reading straight to single can differ in the last bit.
  return NarrowToFloat(ReadDecimal(rest.substr(0, length)));
}

bool IntFromText(std::string_view text, int32_t* out) {
  const ParsedNumber number = ParseNumber(text);
  if (number.kind == ParsedNumber::Kind::kInteger) {
    *out = number.integer;
    return true;
  }
  if (number.kind == ParsedNumber::Kind::kReal) {
    *out = TruncateToInt32(number.real, 0);
    return true;
  }
  return false;
}

bool FloatFromText(std::string_view text, float* out) {
  const ParsedNumber number = ParseNumber(text);
  if (number.kind == ParsedNumber::Kind::kNone) return false;
  *out = number.kind == ParsedNumber::Kind::kInteger ? static_cast<float>(number.integer)
                                                    : number.real;
  return true;
}

namespace {

template <class T, class Read>
bool ListFromText(std::string_view text, std::vector<T>* out, Read read) {
  out->clear();
  // Commas plus one bounds the pieces, so the vector grows at most once.
  out->reserve(ListPiecesAtMost(text));
  const bool all = ForEachListPiece(text, [&](std::string_view piece) {
    T value;
    // Returning false stops ForEachListPiece at the first bad piece; "1, x, 3" never reads "3".
    if (!read(piece, &value)) return false;
    out->push_back(value);
    return true;
  });
  if (!all) out->clear();
  return all;
}

}  // namespace

bool IntListFromText(std::string_view text, std::vector<int32_t>* out) {
  // IntFromText takes reals too, so "1, 2.7" gives {1, 2}.
  return ListFromText(text, out, IntFromText);
}

bool FloatListFromText(std::string_view text, std::vector<float>* out) {
  return ListFromText(text, out, FloatFromText);
}

}  // namespace buildlib
