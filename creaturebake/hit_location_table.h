// The hit location table, "HitLocations.txt": three rows per hit location
// type, so it is read line by line here instead of through the converter.
//
// Below a two-row header (groups "Physical", "Elemental", "Other" over the
// damage kinds), each group of three rows is one type: row A holds its name in
// the first cell and the values, row B the percentages, row C a "1" under each
// damage kind it marks. Header columns other than the seven damage kind
// columns are skipped; cells a row lacks read as empty. A group whose name is
// empty is counted with a dot but leaves no record. The table ends at a group
// of three empty lines (or the end of the file).
#ifndef BAKE_CREATUREBAKE_HIT_LOCATION_TABLE_H_
#define BAKE_CREATUREBAKE_HIT_LOCATION_TABLE_H_

#include <vector>

#include "buildlib/table_loop.h"
#include "creaturebake/hit_location_type.h"

namespace creaturebake {

// The header column of each damage kind, in damage kind order, matched exactly.
inline constexpr const char* kHitLocationColumns[buildlib::kDamageKindCount] = {
    "Physical Piercing", "Physical Slashing", "Physical Bludgeoning", "Elemental Termal",
    "Elemental Chemic",  "Elemental Electric", "Other",
};

// Prints the table's title, a dot per group and a line break, and replaces
// *list with the types read. 0 (list untouched, nothing after the title but
// the loader's message) when the table is missing or cannot be read; the
// latter, as for every table, keeps the run from writing its database.
int BuildHitLocationTypes(buildlib::RunContext& run, const buildlib::TableSpec& table,
                          std::vector<HitLocationType>* list);

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_HIT_LOCATION_TABLE_H_
