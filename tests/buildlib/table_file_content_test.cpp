// What a file under a table's name looks like when it is not a text table.
#include "buildlib/table_file_content.h"

#include <gtest/gtest.h>

#include <string>

namespace buildlib {
namespace {

using namespace std::string_literals;

TEST(TableFileContentTest, FilesThatAreNotTextAreKnownByTheirFirstBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* looks_like;  // null: text
  };
  // Zero bytes are looked for only in the first kTextCheckBlock bytes: a zero just past that block
  // is not seen, while substr(1) moves it onto the block's last byte, where it is found.
  const std::string block_of_text(kTextCheckBlock, 'a');
  // Cases with no zero byte in the first block and no known leading signature, including high
  // bytes, a UTF-8 byte-order mark and XML that is not a spreadsheet workbook, all read as text.
  const Case cases[] = {
      {"a table", "Name\tCost\nSword\t12\n", nullptr},
      {"an empty file", "", nullptr},
      {"Windows-1252 accents and every other non-zero byte", "Nom\tPrix\n\xE9p\xE9" "e\t\x80\xFF\x01\n",
       nullptr},
      {"a UTF-8 byte-order mark", "\xEF\xBB\xBFName\n", nullptr},
      {"a zero byte past the first block", block_of_text + "\0"s, nullptr},
      {"a zero byte at the first block's end", block_of_text.substr(1) + "\0"s,
       "looks like binary data or UTF-16 text without a byte-order mark (it holds zero bytes)"},
      {"UTF-16 little-endian", "\xFF\xFEN\0a\0"s, "is saved as UTF-16 (\"Unicode text\")"},
      {"UTF-16 big-endian", "\xFE\xFF\0N\0a"s, "is saved as UTF-16 (\"Unicode text\")"},
      {"UTF-32 little-endian", "\xFF\xFE\0\0N\0\0\0"s, "is saved as UTF-32 (\"Unicode text\")"},
      {"an xlsx workbook", "PK\x03\x04....[Content_Types].xml....xl/workbook.xml"s,
       "looks like a spreadsheet workbook (.xlsx)"},
      {"an ods workbook", "PK\x03\x04....mimetypeapplication/vnd.oasis.opendocument.spreadsheet"s,
       "looks like a spreadsheet workbook (.ods)"},
      {"another zip", "PK\x03\x04....Perks.txt"s, "looks like a zip archive"},
      {"an xls workbook", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1....W\0o\0r\0k\0b\0o\0o\0k\0"s,
       "looks like a spreadsheet workbook in the old binary format (.xls)"},
      {"a PDF", "%PDF-1.4\n", "looks like a PDF document"},
      {"an XML spreadsheet",
       "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">",
       "looks like a spreadsheet saved as XML (.xml)"},
      {"other XML is text", "<?xml version=\"1.0\"?>\n<note/>", nullptr},
  };
  for (const Case& c : cases) {
    // WhatItLooksLike returns null for text and otherwise a phrase for the file; both sides map
    // null to "text", so strings rather than pointers are compared and printed when a case fails.
    const char* said = WhatItLooksLike(c.bytes);
    EXPECT_EQ(said == nullptr ? std::string("text") : std::string(said),
              c.looks_like == nullptr ? std::string("text") : std::string(c.looks_like))
        << c.what;
  }
}

}  // namespace
}  // namespace buildlib
