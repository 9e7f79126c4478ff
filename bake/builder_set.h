// The builders `bake` runs: for each, its program, the folder of the data
// folder that holds its tables, the tables it reads and the database it
// writes. The one place `bake` learns them from (builder_set.cpp).
#ifndef BAKE_BAKE_BUILDER_SET_H_
#define BAKE_BAKE_BUILDER_SET_H_

#include <span>
#include <string_view>

namespace bake {

struct BuilderInfo {
  std::string_view program;   // the program's file name, e.g. "talentbake"
  std::string_view folder;    // its folder in the data folder, e.g. "talentbake"
  std::span<const std::string_view> tables;  // the tables it reads, in its order
  std::string_view database;  // the database file it writes, e.g. "perks.pdb"
  // What it makes of a table that is missing or empty: "the builder reads it
  // as empty", or that it writes no database without it.
  std::string_view without_table;
};

// Every builder, in the order bake goes through them: its jobs, a check's
// lines and the JSON report keep it (a build prints a builder's lines as it
// ends).
std::span<const BuilderInfo> Builders();

}  // namespace bake

#endif  // BAKE_BAKE_BUILDER_SET_H_
