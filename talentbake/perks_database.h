// PerksDatabase: perks.pdb, built from "Skills.txt" and "Perks.txt".
//
// perks.pdb holds two lists in its main chunk: list 1 the skills, list 2 the
// perks, each in the row order of its table. A table that cannot be read
// leaves its list empty and the database is still written.
#ifndef BAKE_TALENTBAKE_PERKS_DATABASE_H_
#define BAKE_TALENTBAKE_PERKS_DATABASE_H_

#include <vector>

#include "buildlib/builder_program.h"
#include "talentbake/perk.h"
#include "talentbake/skill.h"

namespace talentbake {

struct PerksDatabase {
  std::vector<Skill> skills;
  std::vector<Perk> perks;

  void Describe(buildlib::FieldVisitor& v) {
    buildlib::Declare(v, 1, "Skills", skills);
    buildlib::Declare(v, 2, "Perks", perks);
  }
};

// The whole program: banner, database file and its two tables.
extern const buildlib::BuilderProgram<PerksDatabase> kTalentbake;

}  // namespace talentbake

#endif  // BAKE_TALENTBAKE_PERKS_DATABASE_H_
