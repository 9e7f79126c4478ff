#include "journalbake/quest_database.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "buildlib/cell_source.h"
#include "buildlib/record_archive.h"
#include "directtable/input_tables.h"
#include "directtable/progress_dots.h"

namespace journalbake {

namespace {

// Every data line after the header, in order.
std::vector<std::string_view> DataLines(buildlib::TableFile& text) {
  std::vector<std::string_view> lines;
  std::string_view line;
  text.NextLine(&line);  // the header
  while (text.NextLine(&line)) lines.push_back(line);
  return lines;
}

// Every data line is one record of `records`; one dot each.
template <class Records>
void TakeLines(std::vector<std::string_view> lines, Records* records) {
  directtable::ProgressDots dots;
  for (size_t i = 0; i < lines.size(); ++i) dots.Add();
  records->Take(std::move(lines));
}

// The cells are read as buildlib::PositionCells reads them for the records'
// declarations: an empty text cell is the empty default, an empty number
// cell 0, a list cell's pieces kept as written.
void WriteTextList(container::ChunkWriter& out, uint8_t id, std::string_view cell) {
  out.BeginChunk(id);
  buildlib::ForEachPiece(cell,
                         [&out](std::string_view piece) { out.WriteText(container::kElementId, piece); });
  out.EndChunk();
}

// A number's value chunk (SerializeValue takes the field itself).
template <class Number>
void WriteNumber(container::ChunkWriter& out, uint8_t id, Number value) {
  out.SerializeValue(id, value);
}

}  // namespace

void QuestDatabase::WriteBriefing(std::span<const std::string_view, kBriefingCells> cells, size_t position,
                                  container::ChunkWriter& out) {
  out.WriteText(kMissionId, cells[0]);
  WriteNumber(out, kStartXId, buildlib::ReadRealCell(cells[1], 0.0f));
  WriteNumber(out, kStartYId, buildlib::ReadRealCell(cells[2], 0.0f));
  WriteNumber(out, kChapterId, buildlib::ReadIntCell(cells[3], 0));
  out.WriteText(kBriefingTextId, cells[4]);
  WriteNumber(out, kTimeLimitId, buildlib::ReadRealCell(cells[5], 0.0f));
  WriteNumber(out, kIndexId, static_cast<int32_t>(position));
  std::array<uint8_t, 0> end;
  out.SerializeValue(kEndId, end.data(), 0);
}

void QuestDatabase::WriteQuest(std::span<const std::string_view, kQuestCells> cells, size_t,
                               container::ChunkWriter& out) {
  out.WriteText(kQuestId, cells[0]);
  // Whole numbers stored as reals.
  WriteNumber(out, kRewardId, static_cast<float>(buildlib::ReadIntCell(cells[1], 0)));
  WriteNumber(out, kExperienceId, static_cast<float>(buildlib::ReadIntCell(cells[2], 0)));
  WriteTextList(out, kItemsId, cells[3]);
  out.WriteText(kQuestTextId, cells[4]);
  WriteTextList(out, kGiversId, cells[5]);
  WriteTextList(out, kTargetsId, cells[6]);
  WriteTextList(out, kZonesId, cells[7]);
  WriteTextList(out, kNextId, cells[8]);
  WriteTextList(out, kFailuresId, cells[9]);
  WriteNumber(out, kFlagsId, buildlib::ReadIntCell(cells[10], 0));
}

QuestDatabase::~QuestDatabase() { EndParsing(); }

void QuestDatabase::EndParsing() { apart_.Wait(); }

void QuestDatabase::BeginParsing(std::span<const directtable::TableStep> build_order,
                                 directtable::InputTables& inputs) {
  // The tables after the first are cut into lines on a thread of their own
  // while the first is parsed; each is told in its turn.
  for (size_t i = 1; i < build_order.size(); ++i) {
    TableApart& table = tables_apart_.emplace_back();
    table.step = &build_order[i];
    directtable::ReadApart(inputs, build_order[i].file_name, &table.text);
  }
  if (tables_apart_.empty()) return;
  const bool apart = apart_.Start([this] {
    for (TableApart& table : tables_apart_) table.lines = DataLines(table.text);
  });
  // Without a thread every table is cut in its turn.
  if (!apart) tables_apart_.clear();
}

std::vector<std::string_view> QuestDatabase::LinesOf(const directtable::TableStep& step,
                                                     buildlib::TableFile* text) {
  for (TableApart& table : tables_apart_) {
    if (table.step != &step) continue;
    apart_.Wait();
    // A thread that ran out of memory left its tables to be cut in their turn.
    if (apart_.ran_out_of_memory()) break;
    return std::move(table.lines);
  }
  return DataLines(*text);
}

bool QuestDatabase::ParseTable(const directtable::TableStep& step, buildlib::TableFile* text) {
  switch (step.kind) {
    case kBriefingTable:
      TakeLines(LinesOf(step, text), &briefings_);
      return true;
    case kQuestTable:
      TakeLines(LinesOf(step, text), &quests_);
      return true;
  }
  assert(false && "unknown quest table kind");
  return false;
}

// The lists are written apart from each other, two at a time: each makes
// its records from its own lines.
void QuestDatabase::WriteLists(buildlib::ChunkArchive& archive) {
  buildlib::SerializeRecordShared(archive, *this);
}

}  // namespace journalbake
