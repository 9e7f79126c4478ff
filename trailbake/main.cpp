// trailbake: compiles the blood, foot and fire prints tables into prints.db.
#include "trailbake/prints_database.h"

int main(int argc, char** argv) { return buildlib::RunBuilderProgram(argc, argv, trailbake::kTrailbake); }
