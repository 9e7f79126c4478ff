// PrintsDatabase: prints.db, built from "BloodPrints.txt", "FootPrints.txt"
// and "FirePrints.txt".
//
// prints.db holds three lists in its main chunk: 1 blood prints, 2 foot
// prints, 3 fire prints. A list whose table was read has exactly one entry per
// terrain type, entry i for terrain index i, filled by the last row naming
// that terrain (every unknown terrain name fills the undefined terrain's
// entry; a row without a terrain type says nothing); an entry no row names
// stays new: empty name, every number 0. A list whose table could not be read
// is empty.
//
// The tables have two header rows: column groups ("Clear Weather", "Weather
// Precipitation", "Bloody Precipitation") over their columns ("Opacity",
// "Lifetime", "Fadeout"), and a one-column group "TerrainType".
#ifndef BAKE_TRAILBAKE_PRINTS_DATABASE_H_
#define BAKE_TRAILBAKE_PRINTS_DATABASE_H_

#include <vector>

#include "buildlib/builder_program.h"
#include "trailbake/terrain_print.h"

namespace trailbake {

inline constexpr char kBloodPrintsTable[] = "BloodPrints.txt";
inline constexpr char kFootPrintsTable[] = "FootPrints.txt";
inline constexpr char kFirePrintsTable[] = "FirePrints.txt";

struct PrintsDatabase {
  std::vector<TerrainPrint> bloodPrints;
  std::vector<FootPrint> footPrints;
  std::vector<TerrainPrint> firePrints;

  void Describe(buildlib::FieldVisitor& v) {
    buildlib::Declare(v, 1, "Blood Prints", bloodPrints);
    buildlib::Declare(v, 2, "Foot Prints", footPrints);
    buildlib::Declare(v, 3, "Fire Prints", firePrints);
  }
};

// The whole program: banner, database file and its three tables.
extern const buildlib::BuilderProgram<PrintsDatabase> kTrailbake;

}  // namespace trailbake

#endif  // BAKE_TRAILBAKE_PRINTS_DATABASE_H_
