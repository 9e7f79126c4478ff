/*
 * Declares a race's value chunks in id order, each with its column (often under a group) and a
 * default, converting some as they are read: percents to fractions, table speeds by 2/15, the
 * model shift's sign, the footprint number to zero-based, a flag, and the type word to a kind
 * code. Fields spanning several columns are filled by logic that assigns a whole array from one
 * row.
 */
#include "creaturebake/race.h"

#include "buildlib/unknown_word.h"
#include "creaturebake/cell_conversions.h"
#include "creaturebake/real_columns.h"

namespace creaturebake {

namespace {

using buildlib::Declare;

// In the order of the speeds array: run, walk, sneak, crawl, each a column under the "Speed"
// group.
constexpr std::array<const char*, 4> kSpeedColumns = {"Run", "Walk", "Sneak", "Crawl"};
constexpr std::array<const char*, 6> kAnimationSpeedColumns = {"Attack", "Cast",  "Hit",
                                                               "Death",  "Cross", "Special"};
constexpr char kGraphics[] = "Graphics data";
constexpr char kStepSoundGroup[] = "Sounds data";
constexpr char kStepSoundPrefix[] = "Steps ";
constexpr char kDefaultStepSound[] = "steps";
// Stored when the "Mouth Point" or "Mouth Rect" list does not hold exactly two numbers.
constexpr std::array<int32_t, 2> kDefaultMouthPoint = {56, 156};
constexpr std::array<int32_t, 2> kDefaultMouthRect = {32, 16};

// The table gives how far the model is shifted up; the game moves it down.
float InvertSign(float shift) { return -shift; }

// The table numbers footprint types from 1. Wraps like the game's 32-bit
// arithmetic instead of overflowing at the lowest integer.
int32_t FromOneBased(int32_t number) {
  // Subtracting in unsigned arithmetic wraps: 1 gives 0, 0 gives -1, and the lowest integer gives
  // the highest.
  return static_cast<int32_t>(static_cast<uint32_t>(number) - 1u);
}

}  // namespace

int32_t RaceKindFromName(const std::string& text, const buildlib::Row& row,
                         const buildlib::CellInfo& cell) {
  // Words not in kRaceKinds fall back to kMonsterRace and make the row warn.
  static constexpr buildlib::ClosedVocabulary kRaceKindWords{
      kRaceKinds, kMonsterRace, {"a race kind", "monster"}};
  return buildlib::LookUpWord(row, cell, text, kRaceKindWords);
}

void Race::ReadSpeeds(const buildlib::Row& row) {
  // Each of the four speeds is scaled by kSpeedScale, so a table speed of 15 stores 2.0.
  speeds = ReadReals(row, "Speed", kSpeedColumns, -1.0f, FromTableSpeed);
}

void Race::ReadAnimationSpeeds(const buildlib::Row& row) {
  animationSpeeds = ReadReals(row, "Animation Speed", kAnimationSpeedColumns, 1.0f);
}

void Race::ReadStepSounds(const buildlib::Row& row) {
  // Sizing first gives every terrain code its slot, so the indexing below stays in range while
  // codes are below kTerrainTypeCount.
  stepSounds.assign(buildlib::kTerrainTypeCount, "");
  for (const buildlib::VocabularyEntry& terrain : buildlib::kTerrainTypes) {
    // The column name is "Steps " followed by the terrain's text, looked up under "Sounds data".
    const std::string column = std::string(kStepSoundPrefix) + terrain.text;
    stepSounds[terrain.code] = row.Text({kStepSoundGroup, column}, kDefaultStepSound);
  }
}

void Race::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  Declare(v, 0, "Name", name, TextCell("Name", "none"));
  // The TypeID text becomes a race kind code: "Human" gives 50, an unknown word 51.
  Declare(v, 1, "TypeID", kind, TextCell("TypeID", "none"), RaceKindFromName);
  // Read as a percent and scaled: 5 stores 0.05, and an empty cell's -1 stores -0.01.
  Declare(v, 2, "Regenerate Health", regenerateHealth, RealCell({"Regenerate", "Health"}, -1.0f),
          FromPercent);
  Declare(v, 3, "Regenerate Mana", regenerateMana, RealCell({"Regenerate", "Mana"}, -1.0f),
          FromPercent);
  Declare(v, 4, "Secondary Language", language, IntCell({"Secondary", "Language"}, 0));
  Declare(v, 5, "Secondary Locomotion", locomotion, IntCell({"Secondary", "Locomotion"}, 0));
  Declare(v, 6, "Secondary Vision arc", visionArc, RealCell({"Secondary", "Vision arc"}, -1.0f));
  Declare(v, 7, "Speed", speeds, Logic([this](const Row& row) { ReadSpeeds(row); }));
  Declare(v, 8, "Attack Distance", attackDistance, RealCell({"Attack", "Distance"}, -1.0f));
  Declare(v, 9, "AI Class Stay", aiClassStay, IntCell({"AI Class", "Stay"}, -1));
  Declare(v, 10, "AI Class Lie", aiClassLie, IntCell({"AI Class", "Lie"}, -1));
  // Seven percent columns under "Attack", one per damage kind in kDamageKinds order, each scaled
  // by 0.01.
  Declare(v, 11, "Attack", attack, Logic([this](const Row& row) {
            attack = ReadReals(row, "Attack", kDamageKinds, 0.0f, FromPercent);
          }));
  // Chunk ids 12 to 17 go to the six body parts, each a nested chunk labelled with its own column
  // group.
  for (int i = 0; i < kBodyParts; ++i) {
    Declare(v, static_cast<uint8_t>(12 + i), bodyParts[i].group, bodyParts[i]);
  }
  Declare(v, 30, "Graphics data Mask name", maskName, TextCell({kGraphics, "Mask name"}, "none"));
  Declare(v, 31, "Graphics data Primary textures", primaryTextures,
          TextListCell({kGraphics, "Primary textures"}));
  Declare(v, 32, "Graphics data Secondary textures", secondaryTextures,
          TextListCell({kGraphics, "Secondary textures"}));
  // The sign is flipped, so a shift of 0.5 up stores -0.5.
  Declare(v, 33, "Graphics data Model Shift", modelShift,
          RealCell({kGraphics, "Model Shift"}, 0.0f), InvertSign);
  Declare(v, 34, "Sounds data SFX Path", sfxPath, TextCell({"Sounds data", "SFX Path"}, ""));
  Declare(v, 35, "Sounds data Steps", stepSounds,
          Logic([this](const Row& row) { ReadStepSounds(row); }));
  Declare(v, 36, "Animation Speed", animationSpeeds,
          Logic([this](const Row& row) { ReadAnimationSpeeds(row); }));
  Declare(v, 37, "Sounds Probability Idle", idleSoundProbability,
          IntCell({"Sounds Probability", "Idle"}, 100));
  Declare(v, 38, "Sounds Probability Attack", attackSoundProbability,
          IntCell({"Sounds Probability", "Attack"}, 100));
  Declare(v, 39, "Defence", defence, Logic([this](const Row& row) {
            defence = ReadReals(row, "Defence", kDamageKinds, 0.0f, FromPercent);
          }));
  Declare(v, 40, "Graphics data Blood type", bloodType, IntCell({kGraphics, "Blood type"}, 0));
  Declare(v, 41, "Graphics data Cast Type", castType, IntCell({kGraphics, "Cast Type"}, 1));
  // The one-based table number is stored zero-based, so type 1 stores 0.
  Declare(v, 42, "Graphics data Footprint Type", footprintType,
          IntCell({kGraphics, "Footprint Type"}, 0), FromOneBased);
  Declare(v, 43, "Graphics data Leg Segments", legSegments,
          IntCell({kGraphics, "Leg Segments"}, 0));
  Declare(v, 44, "Graphics data Native Skin Type", nativeSkinType,
          TextCell({kGraphics, "Native Skin Type"}, "Leather"));
  Declare(v, 45, "Graphics data First Step Right", firstStepRight,
          IntCell({kGraphics, "First Step Right"}, 0), FlagFromInt);
  Declare(v, 46, "Graphics data HeadHeight", headHeight, RealCell({kGraphics, "HeadHeight"}, 0.9f));
  // The mouth's point and rectangle are two numbers each, stored as two fields.
  Declare(v, 47, "Graphics data Mouth Point", mouthPoint[0], Logic([this](const Row& row) {
            // Both mouth numbers come from one list cell: a list of 60 and 150 stores 60 and 150,
            // while a single number keeps 56 and 156.
            mouthPoint = ExactlyOr(row.IntList({kGraphics, "Mouth Point"}), kDefaultMouthPoint);
          }));
  // No cell of its own: it stores the second number the logic on chunk 47 set.
  Declare(v, 48, "Graphics data Mouth Point (second)", mouthPoint[1]);
  Declare(v, 49, "Graphics data Mouth Rect", mouthRect[0], Logic([this](const Row& row) {
            mouthRect = ExactlyOr(row.IntList({kGraphics, "Mouth Rect"}), kDefaultMouthRect);
          }));
  Declare(v, 50, "Graphics data Mouth Rect (second)", mouthRect[1]);
}

}  // namespace creaturebake
