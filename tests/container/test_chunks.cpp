/*
 * Takes database bytes apart with the container's ReadChunkHeader. Chunks reads headers one after
 * another and stops with a test failure at the first header or data that runs past the end. Find
 * and Text check a single chunk, and ListRecords chains them from the file down to one list's
 * element chunks.
 */
#include "tests/container/test_chunks.h"

#include <gtest/gtest.h>

#include "container/chunk_format.h"

namespace container::testing {

std::vector<Chunk> Chunks(const std::string& bytes) {
  std::vector<Chunk> chunks;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t at = 0;
  while (at < bytes.size()) {
    ChunkHeader header;
    HeaderStatus status = ReadChunkHeader(data, at, bytes.size(), &header);
    if (status == HeaderStatus::kTruncated) {
      ADD_FAILURE() << "a chunk header runs past the end at " << at;
      break;
    }
    if (status == HeaderStatus::kPastEnd) {
      ADD_FAILURE() << "chunk " << int{header.id} << " of " << header.length
                    << " bytes runs past the end";
      break;
    }
    // header_size covers the header's own bytes, so the data starts right after it and the next
    // header right after the data.
    chunks.push_back({header.id, bytes.substr(at + header.header_size, header.length)});
    at += header.header_size + header.length;
  }
  return chunks;
}

std::string Find(const std::vector<Chunk>& chunks, uint8_t id) {
  std::string found;
  int count = 0;
  for (const Chunk& chunk : chunks) {
    if (chunk.id == id) {
      found = chunk.data;
      ++count;
    }
  }
  EXPECT_EQ(count, 1) << "chunks with id " << int{id};
  return found;
}

std::string Text(const std::string& data) {
  EXPECT_TRUE(!data.empty() && data.back() == '\0') << "a text chunk ends with a zero byte";
  // An empty chunk fails the check and comes back unchanged.
  return data.empty() ? data : data.substr(0, data.size() - 1);
}

std::vector<std::string> ListRecords(const std::string& database, uint8_t list_id) {
  std::vector<std::string> records;
  for (const Chunk& record :
       Chunks(Find(Chunks(Find(Chunks(database), kMainChunkId)), list_id))) {
    EXPECT_EQ(record.id, kElementId);
    records.push_back(record.data);
  }
  return records;
}

}  // namespace container::testing
