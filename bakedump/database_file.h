// Loading a database file of a declared kind: read whole, checked chunk by
// chunk against the declarations, then read through the container's reading
// mode into the kind's struct, as the game would read it.
//
// The container's limit on top-level chunks (10,000,001 bytes or more are
// refused, as by the game's reader) is lifted here: such a file is still
// loaded, with a warning that the game's reader refuses it.
#ifndef BAKE_BAKEDUMP_DATABASE_FILE_H_
#define BAKE_BAKEDUMP_DATABASE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bakedump/database_kinds.h"

namespace bakedump {

// An entry of the object table with the fields its object data chunk holds,
// as bytes: the inspector registers no class to read them with.
struct ObjectBytes {
  int32_t class_id = 0;
  uint32_t object_id = 0;
  std::string fields;
};

struct LoadedDatabase {
  const DatabaseKind* kind = nullptr;
  std::unique_ptr<DatabaseModel> model;
  int32_t version = 0;
  std::vector<ObjectBytes> objects;
  // Things worth knowing that do not stop the load.
  std::vector<std::string> warnings;
};

// The warning for a file whose longest top-level chunk has `length` bytes,
// when the game's reader refuses it; else empty.
std::string OverLimitWarning(size_t length);

// Reads the file at `path` as a database of `kind` (a declared kind). False
// with *error saying why (unreadable, empty, damaged: where).
bool LoadDatabase(const std::string& path, const DatabaseKind& kind, LoadedDatabase* database,
                  std::string* error);

// The same for bytes already in memory.
bool LoadDatabaseBytes(const std::string& bytes, const DatabaseKind& kind, LoadedDatabase* database,
                       std::string* error);

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_DATABASE_FILE_H_
