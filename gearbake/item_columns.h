// Column conventions that several item tables share: the shop mask, the
// crippled-part mask, the seven per-damage-kind columns of a group and the
// skill entries of the "Lists" column.
//
// Shop mask: the integer columns "Available In Shop 1" to "5", combined as
// every table's shops are (buildlib/shop_mask.h): a 3 in shop 1 means shops
// 1 and 2.
//
// Crippled mask: a list of texts, each a body-part number n read as a leading
// integer; bit (n AND 31) is set for each, so 35 sets the same bit as 3.
//
// Damage kinds: the real columns "Piercing" ... "General" under one group,
// in the order every seven-value block stores them.
//
// Skill entries: each element of "Lists" is "<skill> <value>", cut at its
// first space, both halves trimmed. The skill is matched without case against
// the eight-skill block, then the three-skill block; the value's low 8 bits
// are stored as a signed byte. Entries apply in list order (a later one for
// the same skill wins); an element without a space is ignored, and one whose
// name is no skill goes to the caller's handler, if any (weapons take their
// "attack" and "defence" bonuses from there). A name that is neither is
// ignored too, and warned about: it is most likely a misspelt skill.
#ifndef BAKE_GEARBAKE_ITEM_COLUMNS_H_
#define BAKE_GEARBAKE_ITEM_COLUMNS_H_

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/game_vocabulary.h"
#include "buildlib/record_fields.h"
#include "buildlib/table_row.h"

namespace gearbake {

// The eleven skill slots an item carries, in the order of the skill blocks.
struct SkillEntries {
  std::array<int8_t, 3> threeSkills{};  // science, stealing, tame
  std::array<int8_t, 8> eightSkills{};  // melee ... awareness
};

// Receives an entry whose name is no skill: its trimmed name and value text.
using OtherSkillEntry = buildlib::FunctionRef<void(std::string_view name, std::string_view value)>;
// Receives an entry named by one of a table's own words: the word's code and
// the entry's value text.
using WordEntry = buildlib::FunctionRef<void(int32_t code, std::string_view value)>;

// The column names of the seven damage kinds, in the order every seven-value
// block stores them (buildlib::kDamageKinds).
inline constexpr std::array<std::string_view, buildlib::kDamageKindCount> kDamageColumnNames{
    "Piercing", "Slashing", "Bludgeoning", "Termal", "Chemic", "Electric", "General",
};

using DamageValues = std::array<float, buildlib::kDamageKindCount>;

// The seven damage-kind columns of `group`, each read as a real with `def`
// for a missing cell and then multiplied by `scale` in single precision (a
// scale of 1 keeps every value as read).
DamageValues ReadDamageKinds(const buildlib::Row& row, std::string_view group, float def,
                             float scale = 1.0f);

uint32_t ShopMask(const buildlib::Row& row);

uint32_t CrippledMask(const std::vector<std::string>& parts);

// Applies `entries` over the slots already in `skills`.
void ApplySkillEntries(const std::vector<std::string>& entries, SkillEntries* skills,
                       OtherSkillEntry other = {});
// Clears the eleven slots and applies the entries of the row's "Lists" column.
// An entry named by one of `words` (the table's own entries, such as a
// weapon's "attack") goes to `on_word`; one named by neither a skill nor such
// a word is ignored, and the row warns about the cell.
void ReadSkillEntries(const buildlib::Row& row, SkillEntries* skills,
                      std::span<const buildlib::VocabularyEntry> words = {},
                      WordEntry on_word = {});

}  // namespace gearbake

#endif  // BAKE_GEARBAKE_ITEM_COLUMNS_H_
