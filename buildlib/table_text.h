// How the bytes of a table file become the text its readers cut into lines,
// the same for the converted tables and for those read straight from text.
//
// A UTF-8 byte-order mark is no part of the first column's name; the text
// ends at its first zero byte, as a C text would; and when no line feed
// occurs at all, the lines are taken to end in a carriage return alone (as
// some spreadsheet programs save tab-separated text) and get line feeds.
#ifndef BAKE_BUILDLIB_TABLE_TEXT_H_
#define BAKE_BUILDLIB_TABLE_TEXT_H_

#include <string>

namespace buildlib {

void NormalizeTableText(std::string* text);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_TEXT_H_
