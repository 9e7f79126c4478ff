// ChunkReader: reads a database file's chunks back through the same record
// code that wrote them (see chunk_format.h for the layout).
//
// Open finds the three top-level chunks, in any order, the first of each id;
// a top-level chunk of kMaxTopLevelChunk bytes or more (or the limit given)
// ends the search there, as the game's reader does. It then creates and reads
// the stored objects (stored_object.h): an object whose class id has no
// factory is skipped. Records are then read from the main chunk.
//
// A lookup finds the k-th chunk with an id in the current chunk, k being the
// current element index, as a scan from the chunk's start would. Every header
// goes through ReadChunkHeader against its parent, so a damaged file reads as
// missing fields, never out of bounds. Each frame remembers how far its chunks
// were parsed and which ids they had, and where its last lookup ended: reading
// the elements of a list, or the fields of a record, in order parses each
// chunk once, so reading a whole database takes time linear in its size.
#ifndef BAKE_CONTAINER_CHUNK_READER_H_
#define BAKE_CONTAINER_CHUNK_READER_H_

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "container/chunk_archive.h"
#include "container/stored_object.h"

namespace container {

// An entry of the object table of a file read.
struct ObjectEntry {
  int32_t class_id = kNoClassId;
  uint32_t object_id = 0;
};

class ChunkReader final : public ChunkArchive {
 public:
  ChunkReader() = default;
  ~ChunkReader() override { Close(); }
  ChunkReader(const ChunkReader&) = delete;
  ChunkReader& operator=(const ChunkReader&) = delete;

  // Reads the stored objects of `file` and enters its main chunk (an absent
  // one reads as empty). The bytes are read in place: they must stay as they
  // are until Close.
  void Open(std::string_view file, uint32_t max_top_level = kMaxTopLevelChunk);
  // The classes the stored objects of files opened from now on are created
  // from; none when null. `classes` must outlive the reader.
  void set_classes(const ClassRegistry* classes) { classes_ = classes; }
  // Deletes the stored objects nobody took a reference to; the destructor
  // does it too.
  void Close();

  bool IsReading() const override { return true; }
  int32_t version() const override { return version_; }
  bool BeginChunk(uint8_t id) override;
  void EndChunk() override;
  void SerializeValue(uint8_t id, void* field, uint32_t size) override;
  void SerializeString(uint8_t id, std::string& text) override;
  uint32_t CountChunks(uint8_t id) override;
  void SetElementIndex(int32_t index) override { frames_.back().index = index; }
  void SerializeObject(uint8_t id, StoredObject*& object) override;
  using ChunkArchive::SerializeValue;

  // The object table of the file, in order.
  const std::vector<ObjectEntry>& object_entries() const { return object_entries_; }
  // The object created for an object id, or null.
  StoredObject* FindObject(uint32_t object_id) const;

 private:
  const ClassRegistry* classes_ = nullptr;
  struct Frame {
    uint32_t start = 0;  // offset of the chunk's data in the top-level chunk's data
    uint32_t size = 0;   // the chunk's length
    int32_t index = 1;   // 1-based element index for lookups

    // What earlier lookups learnt of this chunk's content.
    uint32_t parsed = 0;    // the chunks in [0, parsed) were parsed in order
    std::bitset<256> seen;  // ids among them
    uint8_t last_id = 0;    // the last chunk found: its id,
    int32_t last_n = 0;     // which one of that id it was (0: none yet)
    uint32_t last_end = 0;  // and where it ended
  };
  struct Found {
    uint32_t start = 0;  // offset of the data in the top-level chunk's data
    uint32_t length = 0;
  };
  // The n-th chunk with `id` directly inside the current frame. When not
  // found, *seen (if given) is the number of chunks with `id`.
  bool FindChunk(uint8_t id, int32_t n, Found* found, uint32_t* seen = nullptr);
  // Makes `content` the top-level chunk the lookups read.
  void Enter(std::string_view content);
  void ReadObjects(std::string_view table);

  const uint8_t* data_ = nullptr;  // the data of the top-level chunk being read
  std::vector<Frame> frames_{Frame{}};
  int32_t version_ = 0;
  std::unordered_map<uint32_t, StoredObject*> objects_;  // by object id
  std::vector<ObjectEntry> object_entries_;
};

}  // namespace container

#endif  // BAKE_CONTAINER_CHUNK_READER_H_
