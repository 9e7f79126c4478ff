// LeverDatabase: levers.ldb, built from "LeverPrototypes.txt".
//
// List 1 holds one LeverPrototype per named row, in row order.
#ifndef BAKE_SWITCHBAKE_LEVER_DATABASE_H_
#define BAKE_SWITCHBAKE_LEVER_DATABASE_H_

#include <vector>

#include "buildlib/builder_program.h"
#include "switchbake/lever_prototype.h"

namespace switchbake {

struct LeverDatabase {
  std::vector<LeverPrototype> levers;

  void Describe(buildlib::FieldVisitor& v) { buildlib::Declare(v, 1, "Levers", levers); }
};

// The whole program: banner, database file and its one table.
extern const buildlib::BuilderProgram<LeverDatabase> kSwitchbake;

}  // namespace switchbake

#endif  // BAKE_SWITCHBAKE_LEVER_DATABASE_H_
