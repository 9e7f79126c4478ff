// How a cell's text reads as a number or a list, for values the converter
// stored as texts. A column's getter decides the type; the text only has to be
// spelled as that type.
//
//   integer  [+-]?[0-9]+ within int32
//   real     [+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?, read to single
//            precision as strtof does; an integer spelling outside int32 is a real
// White space (space, tab, CR, LF, VT, FF) around the number is ignored.
//
// Texts inside a cell that carry a number first and then something else (the
// skill entries and crippled-part lists of the item tables, such as "melee 3"
// or "1, 4") are read by their leading number instead, the way the designers'
// older tools read them: white space, then as much of a decimal number as is
// there, whatever follows ignored, and a text without digits at its start
// reading as 0. So "+2", " 7", "3rd" and "x" read as 2, 7, 3 and 0.
#ifndef BAKE_BUILDLIB_NUMBER_TEXT_H_
#define BAKE_BUILDLIB_NUMBER_TEXT_H_

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "buildlib/c_numbers.h"

namespace buildlib {

struct ParsedNumber {
  enum class Kind { kNone, kInteger, kReal };
  Kind kind = Kind::kNone;
  int32_t integer = 0;  // kInteger
  float real = 0.0f;    // kReal
};

ParsedNumber ParseNumber(std::string_view text);

// Truncates toward zero (a float converts exactly), clamping to the int32
// range; NaN gives `nan_value`.
int32_t TruncateToInt32(double value, int32_t nan_value);

// Trims the white space listed above from both ends.
inline std::string_view TrimSpace(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsCSpace(text[begin])) ++begin;
  while (end > begin && IsCSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The text cut at commas, each piece trimmed, empty pieces dropped.
std::vector<std::string_view> SplitListText(std::string_view text);
// The same pieces handed to put(piece) in order, until put returns false;
// false then. Lists are read on every row: no vector is made for them.
template <typename Put>
bool ForEachListPiece(std::string_view text, Put put) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view piece = TrimSpace(text.substr(start, comma - start));
    if (!piece.empty() && !put(piece)) return false;
    start = comma + 1;
  }
  return true;
}
// How many pieces the text has at most: its commas and one.
inline size_t ListPiecesAtMost(std::string_view text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1;
}

// A whole cell's text read as each type of value; false when it is not
// spelled as that type (then the caller's default applies). A real spelling
// read as an integer is truncated toward zero; an integer spelling read as a
// real is converted.
bool IntFromText(std::string_view text, int32_t* out);
bool FloatFromText(std::string_view text, float* out);
// The list of numbers the text spells, piece by piece; false, with `*out`
// emptied, when one piece is not a number of that type.
bool IntListFromText(std::string_view text, std::vector<int32_t>* out);
bool FloatListFromText(std::string_view text, std::vector<float>* out);
// The pieces of a list text, appended to `*out` (sized once).
template <typename Text>
void TextListFromText(std::string_view text, std::vector<Text>* out) {
  out->reserve(out->size() + ListPiecesAtMost(text));
  ForEachListPiece(text, [out](std::string_view piece) {
    out->emplace_back(piece);
    return true;
  });
}

// Leading white space, an optional sign and decimal digits. A value beyond the
// int32 range is clamped to that range.
int32_t LeadingInt(std::string_view text);

// Leading white space, then the longest prefix of the form
// [+-]?(digits[.digits]|.digits)([eE][+-]?digits)?, read to double precision
// and then rounded to single as the hardware rounds (beyond FLT_MAX by less than
// half a step gives FLT_MAX, further out an infinity). Hexadecimal,
// "inf" and "nan" spellings are not numbers here and read as 0.
float LeadingReal(std::string_view text);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_NUMBER_TEXT_H_
