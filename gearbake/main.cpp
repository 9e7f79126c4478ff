// gearbake: compiles the six item tables into items.idb.
#include "gearbake/item_database.h"

int main(int argc, char** argv) { return buildlib::RunBuilderProgram(argc, argv, gearbake::kGearbake); }
