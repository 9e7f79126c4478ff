// The speech lines of heroes, units and NPCs, grouped by speaker and
// situation: the acks.db database and the parsing of its tables.
//
// Every data line names a speaker (cell 0) and a situation (cell 1) from its
// group's vocabulary; an unknown situation stops the whole run with the line's
// number and text, because a misspelt situation would silently mute a line in
// the game. Speakers are written in the order of their names' bytes taken as
// unsigned values (so "Zed" comes before "abe"); lines keep file order within
// their situation, across all tables of a group.
#ifndef BAKE_SPEECHBAKE_ACK_DATABASE_H_
#define BAKE_SPEECHBAKE_ACK_DATABASE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/chunk_archive.h"
#include "buildlib/record_fields.h"
#include "directtable/program_frame.h"
#include "directtable/table_text.h"
#include "speechbake/ack_records.h"

namespace speechbake {

// The speakers of one group.
template <SituationList kSituations>
class AckGroup {
 public:
  using Speaker = AckSpeaker<kSituations>;

  static std::span<const Situation> vocabulary() { return kSituations(); }
  // The speaker of that name, made with empty lists when it is new.
  Speaker& FindOrAddSpeaker(std::string_view name);
  // Puts the speakers in name order, the order they are written in.
  void SortByName();

  // The declared list (in the order read until SortByName).
  std::vector<Speaker> speakers;

 private:
  // Where each speaker lies in `speakers`, while the tables are read.
  std::map<std::string, size_t, std::less<>> index_;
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
  AckGroup<HeroSituations> heroes;
  AckGroup<UnitStates> units;
  AckGroup<NpcSituations> npcs;

  // The layout of acks.db.
  void Describe(buildlib::FieldVisitor& v) {
    buildlib::Declare(v, 1, "Heroes", heroes.speakers);
    buildlib::Declare(v, 2, "Units", units.speakers);
    buildlib::Declare(v, 3, "NPCs", npcs.speakers);
  }

  bool ParseTable(const directtable::TableStep& step, directtable::TableText* text) override;
  void WriteLists(buildlib::ChunkArchive& archive) override;

  // Parses one table into `group`. False after a line whose situation is not
  // in the group's vocabulary (reported).
  template <SituationList kSituations>
  bool ParseTable(AckGroup<kSituations>* group, directtable::TableText* text);
  // The bored table carries one line before its header; it is dropped, so
  // line numbers count from the header.
  bool ParseBoredTable(directtable::TableText* text);

 private:
  // Prints a dot after the 2nd, 5th, 8th ... data line of the whole run.
  void AdvanceProgress();

  uint64_t progress_counter_ = 0;
};

}  // namespace speechbake

#endif  // BAKE_SPEECHBAKE_ACK_DATABASE_H_
