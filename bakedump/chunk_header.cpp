/*
 * Decodes one chunk header at an offset, checking both the header and its data against the
 * parent's end, and formats the offset column that the dump lines begin with.
 */
#include "bakedump/chunk_header.h"

#include <cstdio>

namespace bakedump {

namespace {

constexpr size_t kShortHeader = 2;  // id and a one-byte length
constexpr size_t kLongHeader = 5;   // id and a four-byte length

}  // namespace

HeaderStatus ReadChunkHeader(const uint8_t* data, size_t pos, size_t end, ChunkHeader* header) {
  // pos > end is tested first so that end - pos cannot wrap around as an unsigned difference.
  if (pos > end || end - pos < kShortHeader) return HeaderStatus::kTruncated;
  header->id = data[pos];
  uint8_t first = data[pos + 1];
  // The low bit of the first length byte picks the form: even means a one-byte length, e.g. 0x2A
  // gives 21.
  if ((first & 1) == 0) {
    header->length = first >> 1;
    header->header_size = kShortHeader;
  } else {
    if (end - pos < kLongHeader) return HeaderStatus::kTruncated;
    uint32_t value = static_cast<uint32_t>(first) | (static_cast<uint32_t>(data[pos + 2]) << 8) |
                     (static_cast<uint32_t>(data[pos + 3]) << 16) |
                     (static_cast<uint32_t>(data[pos + 4]) << 24);
    header->length = value >> 1;
    header->header_size = kLongHeader;
  }
  // The subtraction cannot wrap, because the header's own bytes were checked to fit above.
  if (end - pos - header->header_size < header->length) return HeaderStatus::kPastEnd;
  return HeaderStatus::kOk;
}

std::string HexOffset(size_t at) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%08zX", at);
  return text;
}

std::string LineStart(size_t at, int depth) {
  char text[48];
  std::snprintf(text, sizeof text, "%08zX  %*s", at, 2 * depth, "");
  return text;
}

}  // namespace bakedump
