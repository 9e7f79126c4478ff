// The quest journal: mission briefings and quests, the quests.qdb database
// and the parsing of its two tables.
//
// quests.qdb main chunk: 1 "Briefings", 2 "Quests", one record per data line,
// in file order. The records below are the layout: their fields in chunk id
// order, the ones with a cell read from the table line by position (cell 0
// first; see buildlib/cell_source.h). Every data line gives a record,
// however few cells it has; a line that begins with a TAB gives a record with
// an empty name and every other field at its default.
#ifndef BAKE_JOURNALBAKE_QUEST_DATABASE_H_
#define BAKE_JOURNALBAKE_QUEST_DATABASE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/record_archive.h"
#include "buildlib/record_fields.h"
#include "directtable/line_records.h"
#include "directtable/program_frame.h"
#include "buildlib/table_file.h"
#include "platform/worker.h"

namespace journalbake {

// One line of "Briefing.txt": cells 0 to 5, then its position among the
// briefings and an empty closing chunk.
struct Briefing {
  std::string mission;
  float start_x = 0.0f;
  float start_y = 0.0f;
  int32_t chapter = 0;
  std::string text;
  float time_limit = 0.0f;
  int32_t index = 0;           // 1 for the first briefing
  std::array<uint8_t, 0> end;  // a chunk with no data, always present

  void Describe(buildlib::FieldVisitor& v) {
    using namespace buildlib;  // the cell kinds
    Declare(v, 0, "Mission", mission, TextCell("Mission", ""));
    Declare(v, 1, "StartX", start_x, RealCell("StartX", 0.0f));
    Declare(v, 2, "StartY", start_y, RealCell("StartY", 0.0f));
    Declare(v, 3, "Chapter", chapter, IntCell("Chapter", 0));
    Declare(v, 4, "Text", text, TextCell("Text", ""));
    Declare(v, 5, "TimeLimit", time_limit, RealCell("TimeLimit", 0.0f));
    Declare(v, 6, "Index", index);
    Declare(v, 7, "End", end);
  }
};

// One line of "Quests.txt": cells 0 to 10. Reward and experience are read as
// whole numbers and stored as reals ("2.7" gives 2.0); the lists are the
// cells' comma-separated pieces.
struct Quest {
  std::string quest;
  float reward = 0.0f;
  float experience = 0.0f;
  std::vector<std::string> items;
  std::string text;
  std::vector<std::string> givers;
  std::vector<std::string> targets;
  std::vector<std::string> zones;
  std::vector<std::string> next;
  std::vector<std::string> failures;
  int32_t flags = 0;

  void Describe(buildlib::FieldVisitor& v) {
    using namespace buildlib;  // the cell kinds
    Declare(v, 0, "Quest", quest, TextCell("Quest", ""));
    Declare(v, 1, "Reward", reward, IntCell("Reward", 0));
    Declare(v, 2, "Experience", experience, IntCell("Experience", 0));
    Declare(v, 3, "Items", items, TextListCell("Items"));
    Declare(v, 4, "Text", text, TextCell("Text", ""));
    Declare(v, 5, "Givers", givers, TextListCell("Givers"));
    Declare(v, 6, "Targets", targets, TextListCell("Targets"));
    Declare(v, 7, "Zones", zones, TextListCell("Zones"));
    Declare(v, 8, "Next", next, TextListCell("Next"));
    Declare(v, 9, "Failures", failures, TextListCell("Failures"));
    Declare(v, 10, "Flags", flags, IntCell("Flags", 0));
  }
};

// The main chunk: the briefings and the quests. Each list is a std::vector of
// records, or a list that makes them from their lines as they are written
// (QuestDatabase).
template <class Briefings, class Quests>
void DeclareQuestLists(buildlib::FieldVisitor& v, Briefings& briefings, Quests& quests) {
  buildlib::Declare(v, 1, "Briefings", briefings);
  buildlib::Declare(v, 2, "Quests", quests);
}

// quests.qdb as records, for reading it back.
struct QuestRecords {
  std::vector<Briefing> briefings;
  std::vector<Quest> quests;

  void Describe(buildlib::FieldVisitor& v) { DeclareQuestLists(v, briefings, quests); }
};

// Cells read per line; later cells are ignored.
inline constexpr size_t kBriefingCells = 6;
inline constexpr size_t kQuestCells = 11;

// What a quest table holds; the tag of its build step.
enum QuestTableKind : int {
  kBriefingTable,
  kQuestTable,
};

// The database being built: each table's lines, kept as they were read (the
// tables stay mapped until the save) and made into records as quests.qdb is
// written.
class QuestDatabase : public directtable::Database {
 public:
  QuestDatabase() = default;
  QuestDatabase(const QuestDatabase&) = delete;
  QuestDatabase& operator=(const QuestDatabase&) = delete;
  ~QuestDatabase() override;

  void BeginParsing(std::span<const directtable::TableStep> build_order,
                    directtable::InputTables& inputs) override;
  // Waits for the tables being cut ahead.
  void EndParsing() override;
  // Takes the table's lines; table contents are never an error.
  bool ParseTable(const directtable::TableStep& step, buildlib::TableFile* text,
                  buildlib::MessageSink& sink) override;
  // The main chunk as QuestRecords declares it.
  void WriteLists(buildlib::ChunkArchive& archive) override;

  void Describe(buildlib::FieldVisitor& v) { DeclareQuestLists(v, briefings_, quests_); }

 private:
  // A briefing's index is its position among the briefings.
  static void NumberBriefing(Briefing& briefing, size_t position) {
    briefing.index = static_cast<int32_t>(position);
  }
  // The data lines of `step`'s table: cut ahead (BeginParsing), or now from `text`.
  std::vector<std::string_view> LinesOf(const directtable::TableStep& step, buildlib::TableFile* text);

  directtable::LineRecords<Briefing, kBriefingCells> briefings_{&NumberBriefing};
  directtable::LineRecords<Quest, kQuestCells> quests_;

  // A table cut into lines ahead of its turn by cutter_, through a reader of
  // its own.
  struct TableAhead {
    const directtable::TableStep* step = nullptr;
    buildlib::TableFile text;
    std::vector<std::string_view> lines;
  };
  std::deque<TableAhead> tables_ahead_;
  platform::Worker cutter_;
};

}  // namespace journalbake

#endif  // BAKE_JOURNALBAKE_QUEST_DATABASE_H_
