#include "journalbake/quest_database.h"

#include <cassert>
#include <string_view>

#include "buildlib/record_archive.h"
#include "buildlib/record_fields.h"
#include "buildlib/table_cells.h"
#include "directtable/console_output.h"

namespace journalbake {

namespace {

// Cells read per line; later cells are ignored.
constexpr size_t kBriefingCells = 6;
constexpr size_t kQuestCells = 11;

// One record per data line after the header, each filled from its cells;
// `finish` adds what the cells do not give. One dot per line.
template <class Record, size_t kCells, class Finish>
void ParseRecords(buildlib::TableFile* text, std::vector<Record>* records, Finish finish) {
  std::array<std::string_view, kCells> cells;
  std::string_view line;
  text->NextLine(&line);  // the header
  while (text->NextLine(&line)) {
    buildlib::CutCells(line, cells);
    Record& record = records->emplace_back();
    buildlib::FillFromCells(cells, record);
    finish(record, records->size());
    directtable::PrintText(".");
  }
}

}  // namespace

bool QuestDatabase::ParseTable(const directtable::TableStep& step, buildlib::TableFile* text) {
  switch (step.kind) {
    case kBriefingTable:
      ParseBriefings(text);
      return true;
    case kQuestTable:
      ParseQuests(text);
      return true;
  }
  assert(false && "unknown quest table kind");
  return false;
}

void QuestDatabase::ParseBriefings(buildlib::TableFile* text) {
  ParseRecords<Briefing, kBriefingCells>(text, &briefings, [](Briefing& briefing, size_t position) {
    briefing.index = static_cast<int32_t>(position);
  });
}

void QuestDatabase::ParseQuests(buildlib::TableFile* text) {
  ParseRecords<Quest, kQuestCells>(text, &quests, [](Quest&, size_t) {});
}

void QuestDatabase::WriteLists(buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, *this); }

}  // namespace journalbake
