/*
 * Holds the three fixed situation vocabularies for heroes, unit states and NPCs as constant arrays
 * and hands them out as spans. Compile-time checks prove that each entry's code equals its index
 * and that each array has its expected length. FindSituation maps a table cell's text to a code by
 * an exact linear search within one vocabulary.
 */
#include "speechbake/ack_situations.h"

#include <cassert>
#include <cstring>

namespace speechbake {

namespace {

// "Bored" is the only entry here, or in any vocabulary, whose stores_flags is true.
constexpr Situation kHeroSituations[] = {
    {"Selection", 0, false},
    {"Move", 1, false},
    {"Attack", 2, false},
    {"Cast", 3, false},
    {"Loot", 4, false},
    {"Use Object", 5, false},
    {"Steal From Unit", 6, false},
    {"Follow", 7, false},
    {"Use Potion", 8, false},
    {"Change Position", 9, false},
    {"No Way To Attack", 10, false},
    {"Cannot Change Position", 11, false},
    {"Path Not Found", 12, false},
    {"Cannot Cast", 13, false},
    {"Cannot Teleport", 14, false},
    {"Science Failed", 15, false},
    {"Don't See Target", 16, false},
    {"Too Complex Spell To Cast", 17, false},
    {"Decied To Attack Unit", 18, false},
    {"Out Of Stamina", 19, false},
    {"Arm Crippled", 20, false},
    {"Leg Crippled", 21, false},
    {"Bored", 22, true},
    {"Target Too High", 23, false},
    {"Can't Run Overloaded", 24, false},
    {"Can't Run Injured", 25, false},
    {"Attack Too Big", 26, false},
    {"Armor Crippled", 27, false},
    {"Weapon Crippled", 28, false},
    {"Attack In Defence", 29, false},
    {"Waiting Followers", 30, false},
    {"Scenario", 31, false},
    {"Steal Empty", 32, false},
    {"ShopotYes", 33, false},
    {"ShopotNo", 34, false},
};

constexpr Situation kUnitStates[] = {
    {"Become Aggressive", 0, false},
    {"Became Suspectious", 1, false},
    {"Become Killer", 2, false},
    {"While In Rest State", 3, false},
    {"While In Aggressive State", 4, false},
};

// "While In Rest State" is code 3 among the unit states but code 1 here: a lookup is always made
// within one vocabulary.
constexpr Situation kNpcSituations[] = {
    {"Selected For Talking", 0, false},
    {"While In Rest State", 1, false},
};

// Codes are positions: the writer walks a vocabulary by index.
constexpr bool CodesArePositions(std::span<const Situation> vocabulary) {
  for (size_t i = 0; i < vocabulary.size(); ++i) {
    if (vocabulary[i].code != static_cast<int>(i)) return false;
  }
  return true;
}
// Removing or reordering an entry fails the build instead of silently shifting every later code,
// e.g. deleting "Move" would leave "Attack" at index 1 with code 2.
static_assert(CodesArePositions(kHeroSituations) && std::size(kHeroSituations) == 35);
static_assert(CodesArePositions(kUnitStates) && std::size(kUnitStates) == 5);
static_assert(CodesArePositions(kNpcSituations) && std::size(kNpcSituations) == 2);

}  // namespace

std::span<const Situation> HeroSituations() { return kHeroSituations; }
std::span<const Situation> UnitStates() { return kUnitStates; }
std::span<const Situation> NpcSituations() { return kNpcSituations; }

int FindSituation(std::span<const Situation> vocabulary, std::string_view text) {
  // Because `text` is known not to be empty here, an entry of equal size always has a first byte
  // to compare.
  if (text.empty()) return -1;  // no situation is named by nothing
  // Every line asks: the size and the first letter rule out most names
  // before their bytes are compared.
  for (const Situation& situation : vocabulary) {
    // For example, "Cast" and "Loot" have the same size, but their first letters differ, so memcmp
    // is never reached.
    if (situation.text.size() == text.size() && situation.text[0] == text[0] &&
        std::memcmp(situation.text.data(), text.data(), text.size()) == 0) {
      // The first match wins; codes within a vocabulary are distinct positions, so the result is
      // that entry's index.
      return situation.code;
    }
  }
  // A negative result is how ParseTableLines recognises an unknown situation and ends the table.
  return -1;
}

}  // namespace speechbake
