// The item tables' shared column conventions and vocabularies, on texts as
// the registry hands them over (list cells already cut at commas and trimmed).
#include "gearbake/item_columns.h"

#include <gtest/gtest.h>

#include <limits>

#include "gearbake/item_vocabulary.h"

namespace gearbake {
namespace {

// Each part is read as an integer clamped to the int32 range, and that value AND 31 picks one bit.
// The bits are ORed together, so {"1", "4"} gives 2 + 16 = 18, and the empty list gives 0.
TEST(CrippledMask, SetsBitNAnd31PerPart) {
  EXPECT_EQ(CrippledMask({}), 0u);
  EXPECT_EQ(CrippledMask({"1", "4"}), 18u);
  EXPECT_EQ(CrippledMask({"2"}), 4u);
  // Bits 0 and 3 give 1 + 8 = 9.
  EXPECT_EQ(CrippledMask({"0", "3", "35"}), 9u);  // 35 AND 31 = 3
  EXPECT_EQ(CrippledMask({"-1"}), 0x80000000u);   // -1 AND 31 = 31
  EXPECT_EQ(CrippledMask({"arm"}), 1u);           // no digits read as 0
  EXPECT_EQ(CrippledMask({"31", "99999999999"}), 0x80000000u);  // clamped to 2^31-1, AND 31 = 31
}

// An entry splits at its first space, and the value may follow a run of spaces ("archery   -2"
// gives -2). Names match without regard to case, so "melee 5" overwrites the 3 from "Melee 3".
// "tame" has no space and changes nothing.
TEST(SkillEntries, LaterEntriesWinAndEntriesWithoutSpaceAreIgnored) {
  SkillEntries skills;
  ApplySkillEntries({"Melee 3", "archery   -2", "melee 5", "tame"}, &skills);
  EXPECT_EQ(skills.eightSkills, (std::array<int8_t, 8>{5, -2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(skills.threeSkills, (std::array<int8_t, 3>{0, 0, 0}));
}

// Values are cut to their low eight bits as two's complement: 300 becomes 300 - 256 = 44, 128
// becomes -128, -129 becomes 127 and 255 becomes -1. "3.9" reads as 3 and "x" reads as 0.
// AWARENESS fills the last slot of eightSkills, and science, Stealing and tame fill threeSkills in
// that order.
TEST(SkillEntries, ValuesKeepTheirLowEightBits) {
  SkillEntries skills;
  ApplySkillEntries({"melee 300", "archery 128", "backstab -129", "AWARENESS 127", "science 255",
                     "Stealing 3.9", "tame x"},
                    &skills);
  EXPECT_EQ(skills.eightSkills, (std::array<int8_t, 8>{44, -128, 127, 0, 0, 0, 0, 127}));
  EXPECT_EQ(skills.threeSkills, (std::array<int8_t, 3>{-1, 3, 0}));
}

// Names that are not skills go to the callback in input order, with both halves trimmed, so
// "Attack  1.5 " arrives as {"Attack", "1.5"}. "attack" has no space and never reaches the
// callback, while "melee 4" still sets slot 0.
TEST(SkillEntries, OtherNamesGoToTheHandlerWithTrimmedHalves) {
  std::vector<std::pair<std::string, std::string>> seen;
  SkillEntries skills;
  ApplySkillEntries({"Attack  1.5 ", "defence 3", "melee 4", "luck 2", "attack"}, &skills,
                    [&](std::string_view name, std::string_view value) {
                      seen.emplace_back(name, value);
                    });
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                      {"Attack", "1.5"}, {"defence", "3"}, {"luck", "2"}}));
  EXPECT_EQ(skills.eightSkills[0], 4);
}

// Each lookup lower-cases its argument in place and matches whole names only, so "helm" and
// "helmet" get different codes. A name that is not found gives kNone.
TEST(ItemVocabulary, LookupsLowerCaseInPlaceAndFallBack) {
  struct Case {
    int32_t (*lookup)(std::string*);
    const char* text;
    const char* stored;
    int32_t code;
  };
  constexpr int32_t kNone = std::numeric_limits<int32_t>::max();
  const Case kCases[] = {
      {WeaponTypeFromName, "Sword", "sword", 0},
      {WeaponTypeFromName, "CROSSBOW", "crossbow", 6},
      {WeaponTypeFromName, "Bow", "bow", 5},
      {WeaponTypeFromName, "long sword", "long sword", 7},
      {ArmorTypeFromName, "Gloves", "gloves", 6},
      {ArmorTypeFromName, "helm", "helm", 0},
      {ArmorTypeFromName, "helmet", "helmet", 7},
      {QuickItemTypeFromName, "Scroll", "scroll", 8},
      {QuickItemTypeFromName, "DangerSensor", "dangersensor", 0},
      {QuickItemTypeFromName, "potion", "potion", kNone},
      {LootTypeFromName, "Treasure", "treasure", 0},
      {LootTypeFromName, "Instruction", "instruction", 2},
      {LootTypeFromName, "none", "none", kNone},
  };
  for (const Case& c : kCases) {
    std::string text = c.text;
    // Streaming c.text labels a failing row with its input.
    EXPECT_EQ(c.lookup(&text), c.code) << c.text;
    EXPECT_EQ(text, c.stored);
  }
}

// DamageTypeFromName takes its name by value and has no not-found code: unknown "Fire" gets 6, the
// same code as "general". LootKindFromName does return kNone for unknown names, and it does not
// trim, so "rune " misses.
TEST(ItemVocabulary, DamageTypesAndLootKinds) {
  EXPECT_EQ(DamageTypeFromName("piercing"), 0);
  EXPECT_EQ(DamageTypeFromName("Electric"), 5);
  EXPECT_EQ(DamageTypeFromName("general"), 6);
  EXPECT_EQ(DamageTypeFromName("Fire"), 6);

  constexpr int32_t kNone = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(LootKindFromName("instruction weapon"), 0);
  EXPECT_EQ(LootKindFromName("instruction armor"), 1);
  EXPECT_EQ(LootKindFromName("Instruction Quick Item"), 2);
  EXPECT_EQ(LootKindFromName("prototype"), 3);
  EXPECT_EQ(LootKindFromName("rune"), 4);
  EXPECT_EQ(LootKindFromName("gold coins"), kNone);
  EXPECT_EQ(LootKindFromName("rune "), kNone);
}

}  // namespace
}  // namespace gearbake
