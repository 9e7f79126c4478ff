#include "journalbake/quest_database.h"

#include <cassert>
#include <string_view>

#include "buildlib/record_archive.h"
#include "directtable/progress_dots.h"

namespace journalbake {

namespace {

// Every data line after the header is one record of `records`; one dot each.
template <class Records>
void TakeLines(buildlib::TableFile* text, Records* records) {
  std::string_view line;
  text->NextLine(&line);  // the header
  directtable::ProgressDots dots;
  while (text->NextLine(&line)) {
    records->Add(line);
    dots.Add();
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

void QuestDatabase::ParseBriefings(buildlib::TableFile* text) { TakeLines(text, &briefings_); }

void QuestDatabase::ParseQuests(buildlib::TableFile* text) { TakeLines(text, &quests_); }

// The lists are written apart from each other, two at a time: each makes
// its records from its own lines.
void QuestDatabase::WriteLists(buildlib::ChunkArchive& archive) {
  buildlib::SerializeRecordShared(archive, *this);
}

}  // namespace journalbake
