/*
 * Declares how one row of SpellPrototypes.txt fills a SpellPrototype. Most fields are plain cells
 * with a default. Some pass through a conversion: school and subtype words are looked up in closed
 * vocabularies, the target keeps its first byte, modifier lists become stored codes and the "Light
 * Color" triple becomes three fractions. The modifiable bytes and the shop mask are worked out
 * from the whole row.
 */
#include "magicbake/spell_prototype.h"

#include <bit>

#include "buildlib/game_vocabulary.h"
#include "buildlib/shop_mask.h"
#include "buildlib/unknown_word.h"

namespace magicbake {

namespace {

using buildlib::Declare;
using buildlib::VocabularyEntry;

// Schools (column "Type").
constexpr std::array<VocabularyEntry, 3> kSchools{{
    {"elemental", 0}, {"senses", 1}, {"astral", 2},
}};
// Any school word outside the three gives 3.
constexpr int32_t kOtherSchool = 3;

// Subtypes. The codes are the game's: enchantments 5 and healing 6.
constexpr std::array<VocabularyEntry, 8> kSubtypes{{
    {"fire", 0}, {"lightning", 1}, {"acid", 2}, {"illusion", 3},
    {"divination", 4}, {"enchantments", 5}, {"healing", 6}, {"domination", 7},
}};
// The subtype given to a word outside the eight; the vocabulary's fallback text calls it "no
// subtype".
constexpr int32_t kOtherSubtype = 0x7FFFFFFF;

constexpr buildlib::ClosedVocabulary kSchoolWords{kSchools, kOtherSchool,
                                                  {"a school", "school 3"}};
constexpr buildlib::ClosedVocabulary kSubtypeWords{kSubtypes, kOtherSubtype,
                                                   {"a subtype", "no subtype"}};

int32_t School(const std::string& word, const buildlib::Row& row,
               const buildlib::CellInfo& cell) {
  return buildlib::LookUpWord(row, cell, word, kSchoolWords);
}

int32_t Subtype(const std::string& word, const buildlib::Row& row,
                const buildlib::CellInfo& cell) {
  return buildlib::LookUpWord(row, cell, word, kSubtypeWords);
}

// The target kind is the first letter of the "Target" word (s, e, n, ...).
int32_t TargetLetter(const std::string& word) {
  // The byte is taken unsigned, so "self" gives 115 and a byte above 127 stays positive. The
  // default "none" gives 110.
  return word.empty() ? 0 : static_cast<unsigned char>(word[0]);
}

// "Light Color" is red, green, blue in 0..255; the game wants fractions of
// 255, made by multiplying with the single-precision number nearest 1/255.
// Any other count of integers gives black. Values are not clamped.
constexpr float kPerColourStep = std::bit_cast<float>(0x3B808081u);
constexpr size_t kColourChannels = 3;

float LightChannel(const std::vector<int32_t>& colour, size_t channel) {
  // Only exactly three integers make a colour. "255 128", four numbers or an empty cell give 0 for
  // every channel.
  if (colour.size() != kColourChannels) return 0.0f;
  // The size check above keeps channel 0..2 inside the vector.
  return static_cast<float>(colour[channel]) * kPerColourStep;
}
float LightRed(const std::vector<int32_t>& colour) { return LightChannel(colour, 0); }
float LightGreen(const std::vector<int32_t>& colour) { return LightChannel(colour, 1); }
float LightBlue(const std::vector<int32_t>& colour) { return LightChannel(colour, 2); }

// Byte i of modifiable comes from the i-th name, so range is byte 0 and duration byte 4. More
// names than kModifiableCount would not compile.
constexpr std::array<const char*, SpellPrototype::kModifiableCount> kModifiableColumns{
    "Range Mod", "Targets Mod", "Area Mod", "Effect Mod", "Duration Mod",
};

}  // namespace

void SpellPrototype::ReadModifiable(const buildlib::Row& row) {
  for (size_t i = 0; i < kModifiableColumns.size(); ++i) {
    // A missing cell counts as 1. Any nonzero integer, such as 2 or -1, also gives 1, so each byte
    // is only 0 or 1.
    modifiable[i] = row.Int(kModifiableColumns[i], 1) != 0 ? 1 : 0;
  }
}

void SpellPrototype::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  Declare(v, 0, "Name", name, TextCell("Name", "none"));
  Declare(v, 1, "Code", code, TextCell("Code", "none"));
  Declare(v, 2, "Subtype", subtypeName, TextCell("Subtype", "none"), ToLowerAscii);
  Declare(v, 3, "Price", price, RealCell("Price", 1.0f));
  Declare(v, 4, "Type", school, TextCell("Type", "none"), School);
  Declare(v, 5, "Mana", mana, RealCell("Mana", 1.0f));
  Declare(v, 6, "Slots", slots, IntCell("Slots", 0));
  Declare(v, 7, "Speed", speed, RealCell("Speed", -1.0f));
  Declare(v, 8, "Range", range, RealCell("Range", 0.0f));
  Declare(v, 9, "Area", area, RealCell("Area", 0.0f));
  Declare(v, 10, "Effect", effect, RealCell("Effect", -1.0f));
  Declare(v, 11, "Target", target, TextCell("Target", "none"), TargetLetter);
  Declare(v, 12, "Num Targets", numTargets, IntCell("Num Targets", 1));
  Declare(v, 13, "Duration", duration, IntCell("Duration", 0));
  Declare(v, 14, "Actions", actions, IntCell("Actions", 0));
  Declare(v, 15, "Require Trace", requireTrace, IntCell("Require Trace", 1));
  Declare(v, 16, "Built-in Mods", builtInMods, TextListCell("Built-in Mods"),
          StoredModifierCodes);
  Declare(v, 17, "Special Mods", specialMods, TextListCell("Special Mods"),
          StoredModifierCodes);
  Declare(v, 18, "Texture Type Index", textureTypeIndex, IntCell("Texture Type Index", -1));
  // The cell read is "Subtype", the same column as chunk 2; "Subtype Code" only names the field.
  Declare(v, 19, "Subtype Code", subtype, TextCell("Subtype", "none"), Subtype);
  // Logic hands over the whole row, so the five bytes come from five columns rather than one cell.
  Declare(v, 20, "Modifiable", modifiable, Logic([this](const Row& row) { ReadModifiable(row); }));
  Declare(v, 21, "Complex", complex, IntCell("Complex", 1));
  Declare(v, 22, "Shops", shops, Logic([this](const Row& row) { shops = ShopMask(row, "Shop"); }));
  // Each light chunk reads the whole "Light Color" list and keeps one channel, so a bad count
  // blanks all three together.
  Declare(v, 23, "Light Red", lightRed, IntListCell("Light Color"), LightRed);
  Declare(v, 24, "Light Green", lightGreen, IntListCell("Light Color"), LightGreen);
  Declare(v, 25, "Light Blue", lightBlue, IntListCell("Light Color"), LightBlue);
  Declare(v, 26, "Light Radius", lightRadius, RealCell("Light Radius", 1.0f));
  Declare(v, 27, "Fadeout time", fadeoutTime, RealCell("Fadeout time", 1.0f));
}

}  // namespace magicbake
