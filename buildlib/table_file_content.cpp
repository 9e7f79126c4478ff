#include "buildlib/table_file_content.h"

#include <filesystem>
#include <system_error>

namespace buildlib {

namespace {

using namespace std::string_view_literals;

// A kind of file known by its first bytes and, where one container holds
// many kinds (a zip holds workbooks and documents alike), by a text found
// anywhere in it: the workbook's own entry names are in the zip's directory.
struct Sign {
  std::string_view start;
  std::string_view holds;  // empty: the start alone tells
  const char* looks_like;
};

constexpr std::string_view kZip = "PK\x03\x04"sv;
// The old binary Office format: a compound file, whose streams are named in UTF-16.
constexpr std::string_view kCompoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv;

// In order: the first sign that fits tells. UTF-32 before UTF-16, whose
// byte-order mark starts the little-endian UTF-32 one; a kind of zip before
// the plain zip.
constexpr Sign kSigns[] = {
    {"\xFF\xFE\0\0"sv, {}, "is saved as UTF-32 (\"Unicode text\")"},
    {"\0\0\xFE\xFF"sv, {}, "is saved as UTF-32 (\"Unicode text\")"},
    {"\xFF\xFE"sv, {}, "is saved as UTF-16 (\"Unicode text\")"},
    {"\xFE\xFF"sv, {}, "is saved as UTF-16 (\"Unicode text\")"},
    {kZip, "xl/workbook"sv, "looks like a spreadsheet workbook (.xlsx)"},
    {kZip, "application/vnd.oasis.opendocument.spreadsheet"sv,
     "looks like a spreadsheet workbook (.ods)"},
    {kZip, "word/document"sv, "looks like a text document (.docx)"},
    {kZip, "application/vnd.oasis.opendocument.text"sv, "looks like a text document (.odt)"},
    {kZip, {}, "looks like a zip archive"},
    {kCompoundFile, "W\0o\0r\0k\0b\0o\0o\0k\0"sv,
     "looks like a spreadsheet workbook in the old binary format (.xls)"},
    {kCompoundFile, {}, "looks like an Office document in the old binary format (.xls, .doc)"},
    {"<?xml"sv, "urn:schemas-microsoft-com:office:spreadsheet"sv,
     "looks like a spreadsheet saved as XML (.xml)"},
    {"\x1F\x8B"sv, {}, "looks like a gzip-compressed file"},
    {"7z\xBC\xAF\x27\x1C"sv, {}, "looks like a 7-Zip archive"},
    {"Rar!\x1A\x07"sv, {}, "looks like a RAR archive"},
    {"%PDF-"sv, {}, "looks like a PDF document"},
};

constexpr const char* kHoldsZeroBytes =
    "looks like binary data or UTF-16 text without a byte-order mark (it holds zero bytes)";

}  // namespace

const char* WhatItLooksLike(std::string_view bytes) {
  for (const Sign& sign : kSigns) {
    if (!bytes.starts_with(sign.start)) continue;
    if (sign.holds.empty() || bytes.find(sign.holds, sign.start.size()) != std::string_view::npos) {
      return sign.looks_like;
    }
  }
  if (bytes.substr(0, kTextCheckBlock).find('\0') != std::string_view::npos) return kHoldsZeroBytes;
  return nullptr;
}

std::string NotTextMessage(std::string_view file_name, std::string_view looks_like) {
  std::string message = "ERROR: The table \"";
  message.append(file_name);
  message += "\" ";
  message.append(looks_like);
  message +=
      ", which the builders do not read: save it from the spreadsheet as tab-separated text "
      "(\"Text (Tab delimited)\") instead.\n";
  return message;
}

std::string TableFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return "the current directory";
  // A name the system's code page cannot spell is not worth failing a
  // warning over: its converted form is said instead.
  try {
    return folder.string();
  } catch (const std::system_error&) {
    const std::u8string spelled = folder.u8string();
    return std::string(spelled.begin(), spelled.end());
  }
}

std::string MissingTableWarning(std::string_view file_name, std::string_view outcome) {
  std::string warning(file_name);
  warning += ": warning: no such table in ";
  warning += TableFolder();
  warning += "; ";
  warning.append(outcome);
  warning += '\n';
  return warning;
}

std::string NoTablesLine(std::string_view program, std::span<const std::string> tables) {
  std::string line = "None of the tables of ";
  line.append(program);
  line += " is in ";
  line += TableFolder();
  line += " (looked for";
  for (const std::string& table : tables) line += " " + table;
  line += "): run it in the folder that holds its tables.\n";
  return line;
}

}  // namespace buildlib
