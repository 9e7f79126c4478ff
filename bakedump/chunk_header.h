// Reading one chunk header of the container, checked against the bytes that
// hold it: the id byte, the length in one byte (L*2) or four (L*2+1), and the
// data that must end within its parent. Every reader of raw container bytes
// in bakedump starts here, so none of them ever follows a length out of
// bounds. Also the layout constants of lists and stored objects, and the
// offsets column the raw views share.
#ifndef BAKE_BAKEDUMP_CHUNK_HEADER_H_
#define BAKE_BAKEDUMP_CHUNK_HEADER_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace bakedump {

// Inside lists and the object data chunk, every element chunk has id 1.
constexpr uint8_t kElementId = 1;
// A stored object's element: the value chunk of its object id, then the
// chunk of its fields.
constexpr uint8_t kObjectIdChunkId = 0;
constexpr uint8_t kObjectFieldsChunkId = 1;
// An object table entry: class id (int32) and object id (uint32).
constexpr size_t kObjectEntrySize = 8;

struct ChunkHeader {
  uint8_t id = 0;
  uint32_t length = 0;       // data bytes, as the header gives them
  uint32_t header_size = 0;  // 2 or 5
};

enum class HeaderStatus {
  kOk,
  kTruncated,  // the parent ends inside the header
  kPastEnd,    // the data would run past the parent's end
};

// The header at `pos` of a parent whose bytes end at `end` (both offsets in
// `data`). With kPastEnd the header itself is filled in.
HeaderStatus ReadChunkHeader(const uint8_t* data, size_t pos, size_t end, ChunkHeader* header);

// The views' line layout: an offset as "0x0000001C", and the start of a line
// about the bytes at `at`, indented to `depth`.
std::string HexOffset(size_t at);
std::string LineStart(size_t at, int depth);

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_CHUNK_HEADER_H_
