// Race: what all creatures of one body model share (kind, regeneration,
// speeds, attack and defence per damage kind, six body parts, graphics and
// sounds), as one element chunk of list 2 in units.udb, filled from one row of
// "RaceModels.txt" (two-row header).
//
// Element chunk layout (value chunk ids; 18 to 29 are unused):
//   0 name   1 kind (int32: 50 human, 51 monster, 52 animal)
//   2 regenerateHealth   3 regenerateMana (float32, percent x 0.01)
//   4 language   5 locomotion (int32)   6 visionArc (float32)
//   7 speeds: run, walk, sneak, crawl (4 x float32, x 2/15)
//   8 attackDistance (float32)   9 aiClassStay   10 aiClassLie (int32)
//   11 attack (7 x float32, percent x 0.01, damage kind order)
//   12..17 body parts head, torso, right arm, left arm, right leg, left leg
//     (nested, see race_body_part.h)
//   30 maskName   31 primaryTextures   32 secondaryTextures (lists of texts)
//   33 modelShift (float32, sign inverted)   34 sfxPath
//   35 stepSounds (list of exactly 16 texts, terrain order)
//   36 animationSpeeds: attack, cast, hit, death, cross, special (6 x float32)
//   37 idleSoundProbability   38 attackSoundProbability (int32)
//   39 defence (7 x float32, as attack)   40 bloodType   41 castType
//   42 footprintType (int32, the table's number minus 1)   43 legSegments
//   44 nativeSkinType (text)   45 firstStepRight (1 byte flag)
//   46 headHeight (float32)   47, 48 mouthPoint   49, 50 mouthRect (int32 each)
#ifndef BAKE_CREATUREBAKE_RACE_H_
#define BAKE_CREATUREBAKE_RACE_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "buildlib/game_vocabulary.h"
#include "buildlib/record_fields.h"
#include "creaturebake/race_body_part.h"

namespace creaturebake {

inline constexpr int32_t kMonsterRace = 51;
// Race kinds by "TypeID"; every other text is a monster, as "monster" is.
inline constexpr std::array<buildlib::VocabularyEntry, 3> kRaceKinds{{
    {"human", 50}, {"animal", 52}, {"monster", kMonsterRace},
}};

struct Race {
  static constexpr int kBodyParts = 6;

  std::string name;
  int32_t kind = 0;
  float regenerateHealth = 0.0f;
  float regenerateMana = 0.0f;
  int32_t language = 0;
  int32_t locomotion = 0;
  float visionArc = 0.0f;
  std::array<float, 4> speeds{};  // run, walk, sneak, crawl
  std::array<float, 6> animationSpeeds{};
  float attackDistance = 0.0f;
  int32_t aiClassStay = 0;
  int32_t aiClassLie = 0;
  std::array<float, buildlib::kDamageKindCount> attack{};
  std::array<float, buildlib::kDamageKindCount> defence{};
  std::array<RaceBodyPart, kBodyParts> bodyParts{{
      RaceBodyPart("HL: Head"), RaceBodyPart("HL: Torso"), RaceBodyPart("HL: Right Arm"),
      RaceBodyPart("HL: Left Arm"), RaceBodyPart("HL: Right Leg"), RaceBodyPart("HL: Left Leg"),
  }};
  std::string maskName;
  std::vector<std::string> primaryTextures;
  std::vector<std::string> secondaryTextures;
  float modelShift = 0.0f;
  int32_t bloodType = 0;
  int32_t footprintType = 0;
  int32_t legSegments = 0;
  int32_t castType = 0;
  std::string nativeSkinType;
  uint8_t firstStepRight = 0;
  float headHeight = 0.0f;
  std::string sfxPath;
  std::vector<std::string> stepSounds;  // one per terrain type
  int32_t idleSoundProbability = 0;
  int32_t attackSoundProbability = 0;
  std::array<int32_t, 2> mouthPoint{};
  std::array<int32_t, 2> mouthRect{};

  void Describe(buildlib::FieldVisitor& v);

 private:
  void ReadSpeeds(const buildlib::Row& row);
  void ReadAnimationSpeeds(const buildlib::Row& row);
  void ReadStepSounds(const buildlib::Row& row);
};

// "TypeID" to the race kind code, without regard to letter case; a word that
// is no race kind makes the row warn.
int32_t RaceKindFromName(const std::string& text, const buildlib::Row& row,
                         const buildlib::CellInfo& cell);

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_RACE_H_
