// magicbake: compiles the spell tables into spells.sdb.
#include "magicbake/spell_database.h"

int main(int argc, char** argv) { return buildlib::RunBuilderProgram(argc, argv, magicbake::kMagicbake); }
