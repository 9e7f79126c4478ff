// Comparing two databases of one kind through their declarations: lists
// record by record (matched by the record's name where it has one, the k-th
// record of a name with the k-th of that name in the other; by position
// where it has none), records field by field. One line per difference:
//
//   changed "Levers" "Gate Lever" "Scale": 1.0 -> 1.5
//   added "Levers" "New Lever"
//   removed "Levers" "Old Lever"
//   changed "Places" #3 "Opacity": [0.5, 0.5] -> [0.5, 0.25]
//
// Names are JSON strings; "#3" is the third record without a name (a second
// record of the same name is "Name"#2). Values are shown as in a dump.
#ifndef BAKE_BAKEDUMP_RECORD_DIFF_H_
#define BAKE_BAKEDUMP_RECORD_DIFF_H_

#include <string>
#include <vector>

#include "bakedump/database_file.h"

namespace bakedump {

// The differences from `before` to `after`, in the order of `before`'s
// records, each list's added records after its other lines.
std::vector<std::string> DiffDatabases(LoadedDatabase& before, LoadedDatabase& after);

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_RECORD_DIFF_H_
