// The records of acks.db, declared once: what a speech line, a speaker and
// the database hold, under the names the designers' tables use.
//
//   main chunk: 1 "Heroes", 2 "Units", 3 "NPCs", each a list of speakers
//   speaker:  1 "Name", then one list of lines per situation of its group,
//             chunk 10 + the situation's code, named after the situation and
//             present even when empty (the game finds a situation by its id)
//   line:     1 "Sound", 2 "Weight", 3 "Subtitle", 4 "Animation", and
//             10 "Flags" only in the situations that keep them ("Bored")
//
// A line reads its four cells from cell 2 of the table line on; cells 0 and
// 1 (speaker and situation) say where it goes, cells 6 to 20 its flags.
#ifndef BAKE_SPEECHBAKE_ACK_RECORDS_H_
#define BAKE_SPEECHBAKE_ACK_RECORDS_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "buildlib/record_fields.h"
#include "speechbake/ack_situations.h"

namespace speechbake {

// One spoken line.
struct AckLine {
  std::string sound;
  int32_t weight = 0;
  std::string subtitle;
  std::string animation;
  int32_t flags = 0;

  void Describe(buildlib::FieldVisitor& v) {
    using namespace buildlib;  // the cell kinds
    Declare(v, 1, "Sound", sound, TextCell("Sound", ""));
    Declare(v, 2, "Weight", weight, IntCell("Weight", 0));
    Declare(v, 3, "Subtitle", subtitle, TextCell("Subtitle", ""));
    Declare(v, 4, "Animation", animation, TextCell("Animation", ""));
  }
  // The layout of the situations that keep the flags.
  void DescribeWithFlags(buildlib::FieldVisitor& v) {
    Describe(v);
    buildlib::Declare(v, 10, "Flags", flags);  // cells 6 to 20, one bit each (AckGroup)
  }
};

// The chunk id of a situation's list in a speaker's record.
constexpr uint8_t kFirstSituationId = 10;

using SituationList = std::span<const Situation> (*)();

using LineDescriber = void (AckLine::*)(buildlib::FieldVisitor&);

// A speaker's fields: its name, then one list of lines per situation of
// `situations`. `lines_of(situation, describe)` gives the situation's lines
// as a list of records (a buildlib::RecordListRef) whose elements are
// described by `describe`: a speaker's own std::vector<AckLine>, or a list
// that makes them from table lines as they are written (AckGroup).
template <class LinesOf>
void DeclareSpeaker(buildlib::FieldVisitor& v, std::string& name, std::span<const Situation> situations,
                    LinesOf lines_of) {
  buildlib::Declare(v, 1, "Name", name);
  for (const Situation& situation : situations) {
    const uint8_t id = static_cast<uint8_t>(kFirstSituationId + situation.code);
    const LineDescriber describe = situation.stores_flags ? &AckLine::DescribeWithFlags : &AckLine::Describe;
    auto lines = lines_of(situation, describe);
    buildlib::Declare(v, id, situation.text.data(), lines);
  }
}

// One speaker of a group: its lines, one list per situation of the group.
template <SituationList kSituations>
struct AckSpeaker {
  std::string name;
  std::vector<std::vector<AckLine>> situations =
      std::vector<std::vector<AckLine>>(kSituations().size());

  void Describe(buildlib::FieldVisitor& v) {
    DeclareSpeaker(v, name, kSituations(), [this](const Situation& situation, LineDescriber describe) {
      return buildlib::RecordListOf<AckLine>(situations[situation.code], describe);
    });
  }
};

using HeroSpeaker = AckSpeaker<HeroSituations>;
using UnitSpeaker = AckSpeaker<UnitStates>;
using NpcSpeaker = AckSpeaker<NpcSituations>;

// The main chunk: the speakers of each group. Each list is a std::vector of
// its speakers, or a list that makes them as they are written (AckGroup).
template <class Heroes, class Units, class Npcs>
void DeclareAckGroups(buildlib::FieldVisitor& v, Heroes& heroes, Units& units, Npcs& npcs) {
  buildlib::Declare(v, 1, "Heroes", heroes);
  buildlib::Declare(v, 2, "Units", units);
  buildlib::Declare(v, 3, "NPCs", npcs);
}

// acks.db as records, for reading it back.
struct AckRecords {
  std::vector<HeroSpeaker> heroes;
  std::vector<UnitSpeaker> units;
  std::vector<NpcSpeaker> npcs;

  void Describe(buildlib::FieldVisitor& v) { DeclareAckGroups(v, heroes, units, npcs); }
};

}  // namespace speechbake

#endif  // BAKE_SPEECHBAKE_ACK_RECORDS_H_
