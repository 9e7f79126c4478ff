// The speech lines of heroes, units and NPCs, grouped by speaker and
// situation: the parsing of the speech tables and the writing of acks.db.
//
// Every data line names a speaker (cell 0) and a situation (cell 1) from its
// group's vocabulary; an unknown situation stops the whole run with the line's
// number and text, because a misspelt situation would silently mute a line in
// the game. Speakers are written in the order of their names' bytes taken as
// unsigned values (so "Zed" comes before "abe"); lines keep file order within
// their situation, across all tables of a group.
//
// A line is kept as a view into its mapped table (which stays mapped until the
// save). When the database is written, each speaker in turn is described as
// its declared record (ack_records.h) from its lines' cells, each line's
// chunks written from its cells as they are read, so the database never
// exists twice in memory.
#ifndef BAKE_SPEECHBAKE_ACK_DATABASE_H_
#define BAKE_SPEECHBAKE_ACK_DATABASE_H_

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/record_archive.h"
#include "buildlib/record_fields.h"
#include "buildlib/table_file.h"
#include "directtable/program_frame.h"
#include "directtable/progress_dots.h"
#include "platform/worker.h"
#include "registry/open_name_index.h"
#include "speechbake/ack_records.h"
#include "speechbake/table_lines.h"

namespace speechbake {

// Cells 0 to 20 of a speech line are read; later cells are ignored.
constexpr size_t kLineCellCount = 21;

// The speakers of one group and their lines. For writing, it is the group's
// list of speaker records, each made when it is visited.
//
// A line is kept as the view of its table line (the tables stay mapped until
// the save), its speaker and its situation, all lines of the group
// in reading order: each table's lines (table_lines.h) are added in the
// table's turn. When writing begins, the lines are put in
// speaker and situation order once (reading order kept within each
// situation). A speaker is then described as AckSpeaker declares it (its
// name, one list per situation), each line as a record made from its cells
// (buildlib::FieldVisitor::CellRecord): written to a database, a line's
// chunks come straight from its cells.
template <SituationList kSituations>
class AckGroup final : public buildlib::RecordListRef {
 public:
  using Speaker = AckSpeaker<kSituations>;

  static std::span<const Situation> vocabulary() { return kSituations(); }
  // Adds a table's speakers and lines, after those of the tables before;
  // the lines' own cells and flags are read from them when they are written.
  // The table's lines must stay valid until the group is written.
  void AddTable(TableLines&& table);

  // The list of speaker records, in name order.
  size_t size() const override { return names_.size(); }
  void resize(size_t) override {}  // only written, never read into
  void DescribeElement(size_t index, buildlib::FieldVisitor& visitor) override;
  std::string ElementName(size_t index) override;
  // Two threads may write the list at once, each speaker in its own lane's
  // record, once Arrange has been called.
  bool DescribesInLanes() const override { return arranged_; }
  void DescribeElementInLane(size_t index, buildlib::FieldVisitor& visitor, size_t lane) override;

  // Puts the speakers' numbers in name order and the lines in slot order,
  // once, before writing begins.
  void Arrange();

 private:
  // The speaker's number in the group, made when the name is new.
  uint32_t FindOrAddSpeaker(std::string_view name);
  // The lines of one slot (a speaker's situation) as a list of records.
  class SlotLines;
  // What a lane keeps of the speaker it describes: the name, the cells of
  // the line being described, and the line record whose flags (and, for
  // visitors that fill, cells) are read into.
  struct SpeakerInLane {
    std::string name;
    std::array<std::string_view, kLineCellCount> cells;
    AckLine line;
  };
  registry::OpenNameIndex<registry::ExactNameRules> numbers_;  // of names_
  std::vector<std::string_view> names_;  // by speaker number
  // Until Arrange, each table's lines in reading order, the tables in
  // theirs; they are sorted from there, never joined first.
  std::vector<std::vector<StoredLine>> tables_;
  // From Arrange on, by slot (reading order within each), the slot s's lines
  // at slot_starts_[s] up to slot_starts_[s + 1].
  std::vector<StoredLine> lines_;
  // Made by Arrange: speaker numbers in name order, and where each slot's
  // lines begin.
  std::vector<uint32_t> order_;
  std::vector<uint32_t> slot_starts_;
  bool arranged_ = false;
  buildlib::LaneRecords<SpeakerInLane> records_;  // the records being written
};

// What a speech table holds; the tag of its build step.
enum AckTableKind : int {
  kHeroTable,
  kHeroBoredTable,  // like kHeroTable, with one note line before the header
  kUnitTable,
  kNpcTable,
};

// The tables are parsed by two: from BeginParsing on, the worker parses the
// tables of the build order one after the other (all of them before
// BeginParsing returns when it runs inline), and the frame's thread, in each
// table's turn, parses the tables nobody has taken yet (its own first) until
// its own is parsed. Parsing says nothing; in its turn a table says what it
// would have (its dots, or the unknown situation that stops the run) and its
// lines are added to their group, so the output and the lines' order are
// those of parsing one table after the other. A table the worker could not
// parse for want of memory goes back to be parsed in its turn, and the
// worker stops.
class AckDatabase : public directtable::Database {
 public:
  AckDatabase() = default;
  ~AckDatabase() override;
  AckDatabase(const AckDatabase&) = delete;
  AckDatabase& operator=(const AckDatabase&) = delete;

  void BeginParsing(std::span<const directtable::TableStep> build_order,
                    directtable::InputTables& inputs) override;
  // Stops the worker after the table it parses and waits for it.
  void EndParsing() override;
  // False after a line whose situation is not in the group's vocabulary
  // (reported).
  bool ParseTable(const directtable::TableStep& step, buildlib::TableFile* text,
                  buildlib::MessageSink& sink) override;
  // The main chunk as ack_records.h declares it.
  void WriteLists(buildlib::ChunkArchive& archive) override;

  void Describe(buildlib::FieldVisitor& v) { DeclareAckGroups(v, heroes_, units_, npcs_); }

 private:
  // A table of the build order, parsed by whichever thread claims it first.
  struct TableTurn {
    const directtable::TableStep* step = nullptr;
    buildlib::TableFile text;
    TableLines lines;
    std::atomic<int> state{0};
  };
  static bool Claim(TableTurn& turn);
  void Parse(TableTurn& turn);
  // Says what parsing the table would have said, and adds its lines.
  bool TakeTable(const directtable::TableStep& step, const std::string& file_name, TableLines&& lines,
                 buildlib::MessageSink& sink);
  // Counts a data line of the run: a dot after the 2nd, 5th, 8th ... one.
  void AdvanceProgress(directtable::ProgressDots& dots);

  std::deque<TableTurn> turns_;  // where they are: the worker reads them
  size_t next_turn_ = 0;
  std::mutex mutex_;
  std::condition_variable parsed_;
  std::atomic<bool> stopping_{false};
  platform::Worker parser_;

  AckGroup<HeroSituations> heroes_;
  AckGroup<UnitStates> units_;
  AckGroup<NpcSituations> npcs_;
  uint64_t progress_counter_ = 0;
};

}  // namespace speechbake

#endif  // BAKE_SPEECHBAKE_ACK_DATABASE_H_
