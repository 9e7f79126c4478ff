// A list of records kept as table lines is written to a database straight
// from the lines' cells: the bytes must be those of the records filled from
// the same cells and written from their declarations, whatever a cell holds
// and however the list is shared between the writing threads.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/record_archive.h"
#include "buildlib/table_cells.h"
#include "container/database_file.h"
#include "directtable/line_records.h"

namespace directtable {
namespace {

// Every kind of field a line's record may declare that is written from its
// cell as read, and the fields the list sets itself.
struct PlainLine {
  std::string name;
  uint8_t small = 0;
  int32_t real_as_int = 0;
  float int_as_real = 0.0f;
  uint16_t word = 0;
  std::vector<std::string> pieces;
  float real = 0.0f;
  int32_t position = 0;  // set by the list
  std::string tag;       // set by the list
  std::array<uint8_t, 0> end;

  void Describe(buildlib::FieldVisitor& v) {
    using namespace buildlib;  // the cell kinds
    Declare(v, 0, "Name", name, TextCell("Name", "none"));
    Declare(v, 1, "Small", small, ByteCell("Small", 7));
    Declare(v, 2, "Real As Int", real_as_int, RealCell("Real As Int", 2.5f));
    Declare(v, 3, "Int As Real", int_as_real, IntCell("Int As Real", -3));
    Declare(v, 4, "Word", word, IntCell("Word", 9));
    Declare(v, 5, "Pieces", pieces, TextListCell("Pieces"));
    Declare(v, 6, "Real", real, RealCell("Real", 0.25f));
    Declare(v, 7, "Position", position);
    Declare(v, 8, "Tag", tag);
    Declare(v, 9, "End", end);
  }
};
constexpr size_t kPlainCells = 7;

void FinishPlain(PlainLine& line, size_t position) {
  line.position = static_cast<int32_t>(position);
  line.tag = "line " + std::to_string(position);
}

// A record with a field its declaration converts: written from the record
// filled from its cells.
struct ConvertedLine {
  std::string name;
  int32_t doubled = 0;

  void Describe(buildlib::FieldVisitor& v) {
    using namespace buildlib;  // the cell kinds
    Declare(v, 1, "Name", name, TextCell("Name", ""));
    Declare(v, 2, "Doubled", doubled, IntCell("Doubled", 4), [](int32_t value) { return value * 2; });
  }
};
constexpr size_t kConvertedCells = 2;

template <class Plain, class Converted>
struct Lists {
  Plain plain;
  Converted converted;
  void Describe(buildlib::FieldVisitor& v) {
    buildlib::Declare(v, 1, "Plain", plain);
    buildlib::Declare(v, 2, "Converted", converted);
  }
};

template <class Record, size_t kCells>
Record Filled(std::string_view line) {
  std::array<std::string_view, kCells> cells;
  buildlib::CutCells(line, cells);
  Record record;
  buildlib::FillFromCells(cells, record);
  return record;
}

TEST(LineRecordsTest, LinesWrittenFromCellsAreTheirRecordsBytes) {
  const std::vector<std::string> kinds = {
      "Axe\t200\t7.9\t12\t65537\ta,b,,c\t1.5",  // every cell, numbers cast to their fields
      "\t\t\t\t\t\t",                             // empty cells: the defaults, an empty list
      "Short",                                    // missing cells: the defaults
      "Long\t1\t2\t3\t4\t,x,\t5\textra\tcells",   // a list beginning with a comma is one piece
      "x\t-1\t-2.5\t0x10\t-1\t,\tnan",            // as C reads numbers
  };
  struct Case {
    const char* name;
    size_t lines;  // enough, past 256, for the list to be shared in blocks
  };
  for (const Case& c : {Case{"one thread's list", 40}, Case{"a list shared in blocks", 700}}) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < c.lines; ++i) texts.push_back(kinds[i % kinds.size()] + std::to_string(i % 3));
    std::vector<std::string_view> lines(texts.begin(), texts.end());

    Lists<LineRecords<PlainLine, kPlainCells>, LineRecords<ConvertedLine, kConvertedCells>> from_lines{
        LineRecords<PlainLine, kPlainCells>(&FinishPlain), LineRecords<ConvertedLine, kConvertedCells>()};
    from_lines.plain.Take(lines);
    from_lines.converted.Take(lines);
    const std::string written = container::DatabaseBytes(
        1, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecordShared(archive, from_lines); });

    Lists<std::vector<PlainLine>, std::vector<ConvertedLine>> records;
    for (size_t i = 0; i < lines.size(); ++i) {
      FinishPlain(records.plain.emplace_back(Filled<PlainLine, kPlainCells>(lines[i])), i + 1);
      records.converted.push_back(Filled<ConvertedLine, kConvertedCells>(lines[i]));
    }
    const std::string declared = container::DatabaseBytes(
        1, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, records); });
    EXPECT_EQ(written, declared) << c.name;
  }
}

}  // namespace
}  // namespace directtable
