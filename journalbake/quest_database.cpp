#include "journalbake/quest_database.h"

#include <cassert>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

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
void TakeLines(std::vector<std::string_view> lines, Records* records, buildlib::MessageSink& sink) {
  directtable::ProgressDots dots(sink);
  for (size_t i = 0; i < lines.size(); ++i) dots.Add();
  records->Take(std::move(lines));
}

}  // namespace

QuestDatabase::~QuestDatabase() { EndParsing(); }

void QuestDatabase::EndParsing() { cutter_.Wait(); }

void QuestDatabase::BeginParsing(std::span<const directtable::TableStep> build_order,
                                 directtable::InputTables& inputs) {
  // The tables after the first are cut into lines by the worker while the
  // first is parsed; each is told in its turn.
  for (size_t i = 1; i < build_order.size(); ++i) {
    TableAhead& table = tables_ahead_.emplace_back();
    table.step = &build_order[i];
    directtable::OpenSecondReader(inputs, build_order[i].file_name, &table.text);
  }
  if (tables_ahead_.empty()) return;
  cutter_.Start([this] {
    for (TableAhead& table : tables_ahead_) table.lines = DataLines(table.text);
  });
}

std::vector<std::string_view> QuestDatabase::LinesOf(const directtable::TableStep& step,
                                                     buildlib::TableFile* text) {
  for (TableAhead& table : tables_ahead_) {
    if (table.step != &step) continue;
    cutter_.Wait();
    // A worker that ran out of memory left its tables to be cut in their turn.
    if (cutter_.ran_out_of_memory()) break;
    return std::move(table.lines);
  }
  return DataLines(*text);
}

bool QuestDatabase::ParseTable(const directtable::TableStep& step, buildlib::TableFile* text,
                               buildlib::MessageSink& sink) {
  switch (step.kind) {
    case kBriefingTable:
      TakeLines(LinesOf(step, text), &briefings_, sink);
      return true;
    case kQuestTable:
      TakeLines(LinesOf(step, text), &quests_, sink);
      return true;
  }
  assert(false && "unknown quest table kind");
  return false;
}

// The lists are written independently of each other, two at a time: each
// writes its records from its own lines.
void QuestDatabase::WriteLists(buildlib::ChunkArchive& archive) {
  buildlib::SerializeRecordShared(archive, *this);
}

}  // namespace journalbake
