// ChunkArchive: the one interface a record serialises through, whether it is
// being written (ChunkWriter) or read back (ChunkReader), so that each record
// type has a single description of its chunks for both directions (see
// buildlib/record_archive.h, which makes it from the record's declarations).
//
// Fields are addressed by chunk id inside the current chunk; inside a list,
// SetElementIndex picks which of the chunks with an id a lookup means.
#ifndef BAKE_CONTAINER_CHUNK_ARCHIVE_H_
#define BAKE_CONTAINER_CHUNK_ARCHIVE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "container/chunk_format.h"

namespace container {

class StoredObject;

class ChunkArchive {
 public:
  virtual ~ChunkArchive() = default;

  virtual bool IsReading() const = 0;
  // The archive version: the one given to the writer, or the file's.
  virtual int32_t version() const = 0;

  // Enters the chunk with `id` (reading: false when there is none, and the
  // chunk must not be ended); EndChunk leaves it.
  virtual bool BeginChunk(uint8_t id) = 0;
  virtual void EndChunk() = 0;
  virtual void SerializeValue(uint8_t id, void* field, uint32_t size) = 0;
  virtual void SerializeString(uint8_t id, std::string& text) = 0;
  // Reading: the number of chunks with `id` in the current chunk; 0 when writing.
  virtual uint32_t CountChunks(uint8_t id) = 0;
  // 1-based: which of the chunks with an id the next lookups mean.
  virtual void SetElementIndex(int32_t index) = 0;
  // A reference to a stored object, as a value chunk holding its object id
  // (0 for none). Reading takes a reference: the object outlives the archive.
  virtual void SerializeObject(uint8_t id, StoredObject*& object) = 0;

  // The list chunk `id` holding one element chunk (id 1) per entry of
  // `list`; reading first sizes the list to the chunk's element count.
  // `element(i)` reads or writes entry i, with the element index set to it.
  template <class List, class Element>
  void SerializeElements(uint8_t id, List& list, Element element) {
    if (!BeginChunk(id)) return;
    if (IsReading()) {
      list.resize(0);
      list.resize(CountChunks(kElementId));
    }
    for (size_t i = 0; i < list.size(); ++i) {
      SetElementIndex(static_cast<int32_t>(i + 1));
      element(i);
    }
    EndChunk();
  }

  // A list of texts: a text chunk per element.
  void SerializeStringList(uint8_t id, std::vector<std::string>& list) {
    SerializeElements(id, list, [&](size_t i) { SerializeString(kElementId, list[i]); });
  }

  // A fixed-size field (number, flag, array of numbers, plain structure).
  template <class T>
  void SerializeValue(uint8_t id, T& field) {
    static_assert(std::is_trivially_copyable_v<T>);
    SerializeValue(id, &field, sizeof(T));
  }

  // A list of records, each with a Serialize(ChunkArchive&) member.
  template <class Record>
  void SerializeList(uint8_t id, std::vector<Record>& records) {
    SerializeElements(id, records, [&](size_t i) {
      if (!BeginChunk(kElementId)) return;
      records[i].Serialize(*this);
      EndChunk();
    });
  }
};

}  // namespace container

#endif  // BAKE_CONTAINER_CHUNK_ARCHIVE_H_
