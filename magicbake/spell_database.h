// SpellDatabase: spells.sdb, built from the five spell tables.
//
// Lists, in file order: 1 spells ("SpellPrototypes.txt"), 2 modifiers
// ("SpellModifiers.txt"), 3 spell complexes ("S_Spells.txt"), 4 armour
// complexes ("S_Armors.txt"), 5 weapon complexes ("S_Weapons.txt"), each in
// row order. The tables are built modifiers first; the lists refer to one
// another by name or code only, and nothing is checked between them.
#ifndef BAKE_MAGICBAKE_SPELL_DATABASE_H_
#define BAKE_MAGICBAKE_SPELL_DATABASE_H_

#include <vector>

#include "buildlib/builder_program.h"
#include "magicbake/complex_spell.h"
#include "magicbake/spell_modifier.h"
#include "magicbake/spell_prototype.h"

namespace magicbake {

struct SpellDatabase {
  std::vector<SpellPrototype> spells;
  std::vector<SpellModifier> modifiers;
  std::vector<ComplexSpell> spellComplexes;
  std::vector<ComplexSpell> armorComplexes;
  std::vector<ComplexSpell> weaponComplexes;

  void Describe(buildlib::FieldVisitor& v) {
    buildlib::Declare(v, 1, "Spells", spells);
    buildlib::Declare(v, 2, "Modifiers", modifiers);
    buildlib::Declare(v, 3, "Spell Complexes", spellComplexes);
    buildlib::Declare(v, 4, "Armor Complexes", armorComplexes);
    buildlib::Declare(v, 5, "Weapon Complexes", weaponComplexes);
  }
};

// The whole program: banner, database file and its five tables in build order.
extern const buildlib::BuilderProgram<SpellDatabase> kMagicbake;

}  // namespace magicbake

#endif  // BAKE_MAGICBAKE_SPELL_DATABASE_H_
