// What a file standing under a table's name holds when it is not a text
// table, and what the designer is told when it is found there.
//
// Designers save their tables from a spreadsheet, and the easy slip is to
// save the workbook itself (.xlsx, .ods, the old binary .xls), a zip of it,
// or text as UTF-16 ("Unicode text"), under the table's name. None of these
// reads as rows: a workbook would give a table of noise, UTF-16 a table of
// one-letter cells. They are known by their first bytes (a table of signs,
// each with what it looks like to the designer) and, failing every sign, by
// a zero byte in the file's first block, which no text table holds but
// UTF-16 without a byte-order mark and every binary file do.
//
// A text in any single-byte code page (accents saved as Windows-1252, say)
// is text: only the signs and zero bytes refuse a file, never the byte values
// of its letters.
//
// Also here: the warning for a table that is not in the folder at all, and
// the line for a run where none of a builder's tables is, both worded once
// for every family.
#ifndef BAKE_BUILDLIB_TABLE_FILE_CONTENT_H_
#define BAKE_BUILDLIB_TABLE_FILE_CONTENT_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace buildlib {

// The bytes searched for zero bytes: a disk block, which every text table's
// header and first rows fill.
inline constexpr size_t kTextCheckBlock = 4096;

// What `bytes` (a whole file) looks like when it is not a text table, worded
// to follow the file's name ("is saved as UTF-16 ...", "looks like a
// spreadsheet workbook (.xlsx)"); null when it reads as text.
const char* WhatItLooksLike(std::string_view bytes);

// The error that refuses the table `file_name`, which looks like `looks_like`
// (a wording of WhatItLooksLike), ending in a line feed.
std::string NotTextMessage(std::string_view file_name, std::string_view looks_like);

// The folder tables are looked for in: the current directory, as a full path
// when the system gives one.
std::string TableFolder();

// "Perks.txt: warning: no such table in /data; its list is empty\n", where
// `outcome` is what the builder does without the table.
std::string MissingTableWarning(std::string_view file_name, std::string_view outcome);

// The line for a run in which none of `tables` is in the folder: most likely
// a run from the wrong folder.
std::string NoTablesLine(std::string_view program, std::span<const std::string> tables);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_FILE_CONTENT_H_
