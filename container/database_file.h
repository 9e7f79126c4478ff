// A database as a whole: written into a file whole or not at all, refused
// when the game's reader would refuse it, written into memory, and read back
// from its bytes. The builders word the outcome of a save their own way; the
// container only says what happened.
#ifndef BAKE_CONTAINER_DATABASE_FILE_H_
#define BAKE_CONTAINER_DATABASE_FILE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "container/chunk_archive.h"
#include "container/chunk_format.h"

namespace container {

using ListsFunction = std::function<void(ChunkArchive&)>;

enum class SaveStatus {
  kSaved,
  // The main chunk reached kMaxTopLevelChunk: the game would read the
  // database as empty lists, so nothing was written.
  kTooLarge,
  // The file could not be created, written or put in place; an older file
  // at the path stays as it was.
  kWriteFailed,
};

struct SaveResult {
  SaveStatus status = SaveStatus::kSaved;
  uint32_t main_size = 0;  // the data length of the main chunk
  std::string reason;      // kWriteFailed: the system's description of why
};

// Lets `write_lists` serialise the lists into an archive of `version` and
// writes the file at `path` through a temporary file renamed into place, so
// that a failure never leaves a partial file. The chunks go to the file as
// they are finished, not through a second copy of the database in memory.
SaveResult SaveDatabaseFile(const std::string& path, int32_t version,
                            const ListsFunction& write_lists);

// A database serialised in memory and not yet written: SaveDatabaseFile in
// two steps, so that the serialising can be done beside other work.
class ChunkWriter;
class DatabaseImage {
 public:
  DatabaseImage();
  ~DatabaseImage();
  DatabaseImage(DatabaseImage&&) noexcept;
  DatabaseImage& operator=(DatabaseImage&&) noexcept;
  bool built() const { return writer_ != nullptr; }

 private:
  friend DatabaseImage SerializeDatabase(int32_t version, const ListsFunction& write_lists);
  friend SaveResult SaveDatabaseImage(const std::string& path, DatabaseImage& image);
  std::unique_ptr<ChunkWriter> writer_;
};
// Lets `write_lists` serialise the lists into an archive of `version`, in memory.
DatabaseImage SerializeDatabase(int32_t version, const ListsFunction& write_lists);
// Writes a serialised database as SaveDatabaseFile does; the image is spent.
SaveResult SaveDatabaseImage(const std::string& path, DatabaseImage& image);

// The bytes of the database `write_lists` writes, whatever its size.
std::string DatabaseBytes(int32_t version, const ListsFunction& write_lists);

// Reads a database held in memory: `read_lists` serialises its lists with a
// reading archive (missing lists stay as they were). Returns the file's
// version. An inspector may lift the game's limit on top-level chunks.
int32_t ReadDatabase(std::string_view bytes, const ListsFunction& read_lists,
                     uint32_t max_top_level = kMaxTopLevelChunk);

}  // namespace container

#endif  // BAKE_CONTAINER_DATABASE_FILE_H_
