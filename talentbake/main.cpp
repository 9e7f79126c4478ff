// talentbake: compiles the skills and perks tables into perks.pdb.
#include "talentbake/perks_database.h"

int main(int argc, char** argv) { return buildlib::RunBuilderProgram(argc, argv, talentbake::kTalentbake); }
