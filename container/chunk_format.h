// The container's format: the one description of a database file's bytes
// that its writer, its reader, the inspector and the tests share.
//
// A chunk is
//   id      1 byte
//   length  L < 128: one byte L*2 (bit 0 clear);
//           otherwise four bytes little-endian L*2+1 (bit 0 set)
//   data    L bytes: a field's bytes, or nested chunks
// A record is a chunk of field chunks; a list is a chunk of element chunks,
// all with id 1. A database file is three top-level chunks: 1 (main: the
// builder's lists), 0 (the object table: {class id: int32, object id: uint32}
// per stored object) and 2 (object data: one element per stored object, then
// the value chunk 2 holding the archive version).
//
// ReadChunkHeader is the only code that decodes a header: it checks every
// byte it reads and the data's end against the bytes that hold the chunk, so
// no reader of container bytes ever follows a length out of bounds.
#ifndef BAKE_CONTAINER_CHUNK_FORMAT_H_
#define BAKE_CONTAINER_CHUNK_FORMAT_H_

#include <cstddef>
#include <cstdint>

namespace container {

// Top-level chunk ids.
constexpr uint8_t kMainChunkId = 1;
constexpr uint8_t kObjectTableChunkId = 0;
constexpr uint8_t kObjectDataChunkId = 2;
// Value chunk id of the archive version inside the object data chunk.
constexpr uint8_t kVersionChunkId = 2;
// Inside lists and the object data chunk, every element chunk has id 1.
constexpr uint8_t kElementId = 1;
// A stored object's element: the value chunk of its object id, then the
// chunk of its fields.
constexpr uint8_t kObjectIdChunkId = 0;
constexpr uint8_t kObjectFieldsChunkId = 1;
// An object table entry: class id (int32) and object id (uint32).
constexpr size_t kObjectEntrySize = 8;

// The game's reader refuses a top-level chunk of this length or more (and
// reads the database as empty), so the builders never write one.
constexpr uint32_t kMaxTopLevelChunk = 10000001;
// The most bytes a top-level chunk the game reads may have: a database's
// limit, as bake reports each database's share of it.
constexpr uint32_t kLargestTopLevelChunk = kMaxTopLevelChunk - 1;

// Header sizes: the id and a one-byte length, or the id and a four-byte one.
constexpr uint32_t kShortHeaderSize = 2;
constexpr uint32_t kLongHeaderSize = 5;
// Lengths below this take one length byte.
constexpr uint32_t kShortLengthLimit = 128;

inline uint32_t LoadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline void StoreU32(uint8_t* out, uint32_t v) {
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
  out[2] = static_cast<uint8_t>(v >> 16);
  out[3] = static_cast<uint8_t>(v >> 24);
}

// Writes the header of a chunk with `id` and `length` data bytes at `out`
// (room for kLongHeaderSize bytes); returns its size.
inline uint32_t PutChunkHeader(uint8_t* out, uint8_t id, uint32_t length) {
  out[0] = id;
  if (length < kShortLengthLimit) {
    out[1] = static_cast<uint8_t>(length * 2);
    return kShortHeaderSize;
  }
  StoreU32(out + 1, length * 2 + 1);
  return kLongHeaderSize;
}

struct ChunkHeader {
  uint8_t id = 0;
  uint32_t length = 0;       // data bytes, as the header gives them
  uint32_t header_size = 0;  // kShortHeaderSize or kLongHeaderSize
};

enum class HeaderStatus {
  kOk,
  kTruncated,  // the parent ends inside the header
  kPastEnd,    // the data would run past the parent's end
};

// The header at `pos` of a parent whose bytes end at `end` (both offsets in
// `data`). With kPastEnd the header itself is filled in, so that a viewer can
// say by how much it overruns.
inline HeaderStatus ReadChunkHeader(const uint8_t* data, size_t pos, size_t end,
                                    ChunkHeader* header) {
  if (pos > end || end - pos < kShortHeaderSize) return HeaderStatus::kTruncated;
  header->id = data[pos];
  const uint8_t first = data[pos + 1];
  if ((first & 1) == 0) {
    header->length = first >> 1;
    header->header_size = kShortHeaderSize;
  } else {
    if (end - pos < kLongHeaderSize) return HeaderStatus::kTruncated;
    header->length = LoadU32(data + pos + 1) >> 1;
    header->header_size = kLongHeaderSize;
  }
  if (end - pos - header->header_size < header->length) return HeaderStatus::kPastEnd;
  return HeaderStatus::kOk;
}

}  // namespace container

#endif  // BAKE_CONTAINER_CHUNK_FORMAT_H_
