#include "journalbake/quest_database.h"

#include <cassert>
#include <string_view>
#include <system_error>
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
void TakeLines(std::vector<std::string_view> lines, Records* records) {
  directtable::ProgressDots dots;
  for (size_t i = 0; i < lines.size(); ++i) dots.Add();
  records->Take(std::move(lines));
}

}  // namespace

QuestDatabase::~QuestDatabase() {
  if (apart_.joinable()) apart_.join();
}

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
  try {
    apart_ = std::thread([this] {
      for (TableApart& table : tables_apart_) table.lines = DataLines(table.text);
    });
  } catch (const std::system_error&) {
    // No thread to be had: every table is cut in its turn.
    tables_apart_.clear();
  }
}

std::vector<std::string_view> QuestDatabase::LinesOf(const directtable::TableStep& step,
                                                     buildlib::TableFile* text) {
  for (TableApart& table : tables_apart_) {
    if (table.step != &step) continue;
    if (apart_.joinable()) apart_.join();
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
