// Writing a database back from its JSON dump, through the kind's
// declarations and the container's writing mode, so that a dump of a sound
// database rebuilds its exact bytes.
//
// The JSON must fit the kind exactly: every declared field present, no other
// key, every value of its field's type and range. The first misfit is
// refused with its place as a JSON pointer ("/lists/Levers/3/Scale") and
// nothing is written. Stored objects cannot be written back (bakedump knows
// no class to write them with), so a dump that lists some is refused too.
#ifndef BAKE_BAKEDUMP_JSON_REBUILD_H_
#define BAKE_BAKEDUMP_JSON_REBUILD_H_

#include <string>
#include <vector>

#include "bakedump/database_kinds.h"
#include "bakedump/json_values.h"

namespace bakedump {

struct RebuiltDatabase {
  const DatabaseKind* kind = nullptr;  // the kind the dump named
  std::string bytes;
  std::vector<std::string> warnings;
};

// The database bytes of the dump `json_text`. False with *error (the place
// and the reason) when it does not fit.
bool RebuildDatabase(const std::string& json_text, RebuiltDatabase* rebuilt, std::string* error);

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_JSON_REBUILD_H_
