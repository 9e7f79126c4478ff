// switchbake: compiles the lever prototypes table into levers.ldb.
#include "switchbake/lever_database.h"

int main(int argc, char** argv) { return buildlib::RunBuilderProgram(argc, argv, switchbake::kSwitchbake); }
