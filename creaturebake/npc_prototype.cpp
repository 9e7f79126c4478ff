/*
 * Declares the NPC sheet's fifteen value chunks in chunk id order, each with its column and its
 * default. The two skill blocks have no single cell: logic reads one byte cell per skill column
 * into the fixed-size arrays.
 */
#include "creaturebake/npc_prototype.h"

#include <span>

#include "creaturebake/cell_conversions.h"

namespace creaturebake {

namespace {

using buildlib::Declare;

// The column of each skill of a block, in block order.
constexpr std::array<const char*, buildlib::kThreeSkillBlock.size()> kThreeSkillColumns = {
    "Science", "Stealing", "Tame"};
constexpr std::array<const char*, buildlib::kEightSkillBlock.size()> kEightSkillColumns = {
    "Melee", "Archery", "Backstab", "Elemental", "Senses", "Astral", "Stealth", "Awareness"};

// Indexes levels by the same position as columns, so levels must be at least as long; both arrays
// take their sizes from the same block constant.
void ReadSkillBytes(const buildlib::Row& row, std::span<const char* const> columns,
                    std::span<uint8_t> levels) {
  // An absent skill cell stores level 0.
  for (size_t i = 0; i < columns.size(); ++i) levels[i] = row.Byte(columns[i], 0);
}

}  // namespace

void NpcPrototype::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  Declare(v, 0, "Name", name, TextCell("Name", ""));
  Declare(v, 1, "CPs", cps, IntCell("CPs", 0));
  Declare(v, 2, "Exp", experience, RealCell("Exp", 0.0f));
  // The three attributes default to 10 when their cell is absent, where the other numbers default
  // to 0.
  Declare(v, 3, "Strength", strength, RealCell("Strength", 10.0f));
  Declare(v, 4, "Dexterity", dexterity, RealCell("Dexterity", 10.0f));
  Declare(v, 5, "Intelligence", intelligence, RealCell("Intelligence", 10.0f));
  Declare(v, 6, "Science, Stealing, Tame", threeSkills,
          Logic([this](const Row& row) { ReadSkillBytes(row, kThreeSkillColumns, threeSkills); }));
  Declare(v, 7, "Melee ... Awareness", eightSkills,
          Logic([this](const Row& row) { ReadSkillBytes(row, kEightSkillColumns, eightSkills); }));
  Declare(v, 8, "Perks", perks, TextListCell("Perks"));
  Declare(v, 9, "Weapons", weapons, TextListCell("Weapons"));
  Declare(v, 10, "QItems", questItems, TextListCell("QItems"));
  Declare(v, 11, "Spells", spells, TextListCell("Spells"));
  Declare(v, 12, "Exp To Distribute", expToDistribute, RealCell("Exp To Distribute", 0.0f));
  Declare(v, 13, "Money", money, IntCell("Money", 0));
  // Any non-zero integer sets the flag, so 2 or -1 both store 1.
  Declare(v, 14, "Use voice", useVoice, IntCell("Use voice", 0), FlagFromInt);
}

}  // namespace creaturebake
