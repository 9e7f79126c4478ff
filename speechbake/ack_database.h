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
// A line is kept as its own cells, views into the mapped tables (which stay
// mapped until the save), and its flags. When the database is written, each
// speaker in turn is made into its declared record (ack_records.h) in one
// reused record, so the database never exists twice in memory.
#ifndef BAKE_SPEECHBAKE_ACK_DATABASE_H_
#define BAKE_SPEECHBAKE_ACK_DATABASE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/record_archive.h"
#include "buildlib/record_fields.h"
#include "directtable/program_frame.h"
#include "buildlib/table_file.h"
#include "speechbake/ack_records.h"

namespace speechbake {

// The speakers of one group. For writing, it is the group's list of speaker
// records, each made when it is visited.
template <SituationList kSituations>
class AckGroup final : public buildlib::RecordListRef {
 public:
  using Speaker = AckSpeaker<kSituations>;

  // The cells AckLine reads, from the table line's cell 2 on.
  static constexpr size_t kLineCells = 4;
  struct LineCells {
    std::array<std::string_view, kLineCells> cells;
    int32_t flags = 0;
  };
  using Situations = std::vector<std::vector<LineCells>>;

  static std::span<const Situation> vocabulary() { return kSituations(); }
  // The line lists of that speaker, one per situation, made empty when new.
  Situations& FindOrAddSpeaker(std::string_view name);

  // The list of speaker records, in name order.
  size_t size() const override { return speakers_.size(); }
  void resize(size_t) override {}  // only written, never read into
  void DescribeElement(size_t index, buildlib::FieldVisitor& visitor) override;
  std::string ElementName(size_t index) override;

 private:
  using Entry = typename std::map<std::string, Situations, std::less<>>::const_iterator;
  Entry At(size_t index);

  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned values: the order the game's lookups expect.
  std::map<std::string, Situations, std::less<>> speakers_;
  // The speakers in order, once writing has begun.
  std::vector<Entry> order_;
  Speaker record_;  // the record being written
};

// What a speech table holds; the tag of its build step.
enum AckTableKind : int {
  kHeroTable,
  kHeroBoredTable,  // like kHeroTable, with one note line before the header
  kUnitTable,
  kNpcTable,
};

class AckDatabase : public directtable::Database {
 public:
  bool ParseTable(const directtable::TableStep& step, buildlib::TableFile* text) override;
  // The main chunk as ack_records.h declares it.
  void WriteLists(buildlib::ChunkArchive& archive) override;

  // Parses one table into `group`. False after a line whose situation is not
  // in the group's vocabulary (reported).
  template <SituationList kSituations>
  bool ParseTable(AckGroup<kSituations>* group, buildlib::TableFile* text);
  // The bored table carries one line before its header; it is dropped, so
  // line numbers count from the header.
  bool ParseBoredTable(buildlib::TableFile* text);

  void Describe(buildlib::FieldVisitor& v) { DeclareAckGroups(v, heroes_, units_, npcs_); }

 private:
  // Prints a dot after the 2nd, 5th, 8th ... data line of the whole run.
  void AdvanceProgress();

  AckGroup<HeroSituations> heroes_;
  AckGroup<UnitStates> units_;
  AckGroup<NpcSituations> npcs_;
  uint64_t progress_counter_ = 0;
};

}  // namespace speechbake

#endif  // BAKE_SPEECHBAKE_ACK_DATABASE_H_
