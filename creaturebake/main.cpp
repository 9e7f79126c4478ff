// creaturebake: compiles the unit tables (NPCs, unit prototypes, races, hit
// location types) into units.udb.
#include "creaturebake/unit_database.h"

int main(int argc, char** argv) {
  return buildlib::RunBuilderProgram(argc, argv, creaturebake::kCreaturebake);
}
