// Numbers read the way the C run-time reads them (atoi, atof, and the
// narrowing of a double to a 32-bit real), for texts that are views, not
// zero-terminated strings: reading stops at the text's end and never looks
// past it. The direct tables read every number cell this way.
//
// Where C leaves the result undefined (an integer beyond int32, a double
// beyond the single range) these give the nearest value instead.
#ifndef BAKE_BUILDLIB_C_NUMBERS_H_
#define BAKE_BUILDLIB_C_NUMBERS_H_

#include <cstdint>
#include <string_view>

namespace buildlib {

// True for the characters isspace accepts in the C locale. Inline: every
// cell of a table is trimmed with it.
inline bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// atoi: leading white space, an optional sign, decimal digits; whatever
// follows is ignored and a text without digits reads as 0. A value beyond the
// int32 range is held at INT32_MIN or INT32_MAX.
int32_t ReadCInt(std::string_view text);

// atof, narrowed to single precision (every real field is 32 bits). Decimal
// and hexadecimal forms, exponents, "inf" and "nan" as strtod accepts them in
// the C locale; a text without a number reads as 0.
float ReadCReal(std::string_view text);

// The length of the plain decimal number that `text` starts with: an
// optional sign, digits with at most one '.' among or around them (at least
// one digit), and an exponent when digits follow its 'e'; 0 when there is none.
size_t DecimalPrefix(std::string_view text);
// A plain decimal spelling (all of it a DecimalPrefix) read to double as
// strtod reads it, without copying it where that can be avoided.
double ReadDecimal(std::string_view spelling);
// The same read straight to single precision, as strtof reads it.
float ReadDecimalFloat(std::string_view spelling);

// A double narrowed to single precision as the hardware rounds it: beyond
// FLT_MAX by less than half a step gives FLT_MAX, from there on infinity.
float NarrowToFloat(double value);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_C_NUMBERS_H_
