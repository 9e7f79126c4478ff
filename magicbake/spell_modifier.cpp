/*
 * Declares how one row of SpellModifiers.txt fills a SpellModifier. Each Declare ties a value
 * chunk id to a column and its default. The code cell is converted to stored bytes, and the type
 * word is looked up in a closed vocabulary.
 */
#include "magicbake/spell_modifier.h"

#include <array>

#include "buildlib/game_vocabulary.h"
#include "buildlib/shop_mask.h"
#include "buildlib/unknown_word.h"

namespace magicbake {

namespace {

using buildlib::Declare;

constexpr std::array<buildlib::VocabularyEntry, 8> kModifierTypes{{
    {"range", 0}, {"targets", 1}, {"area", 2}, {"effect", 3},
    {"duration", 4}, {"mana", 5}, {"filter", 6}, {"item", 7},
}};
constexpr int32_t kOtherModifierType = 8;
// Pairs the eight words with the fallback 8 and the two texts LookUpWord is given for a word
// outside them.
constexpr buildlib::ClosedVocabulary kModifierTypeWords{
    kModifierTypes, kOtherModifierType, {"a modifier type", "type 8"}};

int32_t ModifierType(const std::string& word, const buildlib::Row& row,
                     const buildlib::CellInfo& cell) {
  return buildlib::LookUpWord(row, cell, word, kModifierTypeWords);
}

}  // namespace

void SpellModifier::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  Declare(v, 0, "Name", name, TextCell("Name", "none"));
  Declare(v, 1, "Code", code, TextCell("Code", "none"), StoredModifierCode);
  Declare(v, 2, "Price", price, RealCell("Price", -1.0f));
  Declare(v, 3, "Type", type, TextCell("Type", "none"), ModifierType);
  Declare(v, 4, "Mana", mana, RealCell("Mana", -1.0f));
  Declare(v, 5, "Value", value, RealCell("Value", -1.0f));
  Declare(v, 6, "Complex", complex, IntCell("Complex", 1));
  Declare(v, 7, "Shop", shop, TextCell("Shop", "Torvane"));
  // ShopMask works out the mask from the same "Shop" column whose text chunk 7 keeps as written.
  Declare(v, 8, "Shops", shops, Logic([this](const Row& row) { shops = ShopMask(row, "Shop"); }));
}

}  // namespace magicbake
