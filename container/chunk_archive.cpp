/*
 * Serialises a list of texts as a list chunk with one text element chunk per entry; reading first
 * sizes the list from the element count.
 */
#include "container/chunk_archive.h"

namespace container {

void ChunkArchive::SerializeStringList(uint8_t id, std::vector<std::string>& list) {
  if (!BeginChunk(id)) return;
  if (IsReading()) {
    list.clear();
    list.resize(CountChunks(kElementId));
  }
  for (size_t i = 0; i < list.size(); ++i) {
    SetElementIndex(static_cast<int32_t>(i + 1));
    SerializeString(kElementId, list[i]);
  }
  EndChunk();
}

}  // namespace container
