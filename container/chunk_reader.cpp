#include "container/chunk_reader.h"

#include <cassert>
#include <cstring>

namespace container {

namespace {

// The data of the first top-level chunk with `id`; empty when there is none
// before a header that is cut short, a chunk that runs past the file's end or
// one of `max_length` bytes or more.
std::string_view TopLevel(std::string_view file, uint8_t id, uint32_t max_length) {
  const auto* data = reinterpret_cast<const uint8_t*>(file.data());
  size_t pos = 0;
  ChunkHeader header;
  while (true) {
    HeaderStatus status = ReadChunkHeader(data, pos, file.size(), &header);
    if (status == HeaderStatus::kTruncated || header.length >= max_length ||
        status == HeaderStatus::kPastEnd) {
      return {};
    }
    if (header.id == id) return file.substr(pos + header.header_size, header.length);
    pos += header.header_size + header.length;
  }
}

}  // namespace

void ChunkReader::Enter(std::string_view content) {
  data_ = reinterpret_cast<const uint8_t*>(content.data());
  frames_.clear();
  Frame root;
  root.size = static_cast<uint32_t>(content.size());
  frames_.push_back(root);
}

void ChunkReader::Open(std::string_view file, uint32_t max_top_level) {
  Close();
  std::string_view table = TopLevel(file, kObjectTableChunkId, max_top_level);
  Enter(TopLevel(file, kObjectDataChunkId, max_top_level));
  ReadObjects(table);
  Enter(TopLevel(file, kMainChunkId, max_top_level));
}

void ChunkReader::Close() {
  // Objects nobody took a reference to go with the reader.
  for (auto& [object_id, object] : objects_) {
    if (object != nullptr && object->refCount == 0) delete object;
  }
  objects_.clear();
  object_entries_.clear();
  Enter({});
}

void ChunkReader::ReadObjects(std::string_view table) {
  // Whole {class id, object id} entries; a cut-off last one is ignored.
  const auto* entries = reinterpret_cast<const uint8_t*>(table.data());
  for (size_t at = 0; at + kObjectEntrySize <= table.size(); at += kObjectEntrySize) {
    ObjectEntry entry;
    entry.class_id = static_cast<int32_t>(LoadU32(entries + at));
    entry.object_id = LoadU32(entries + at + 4);
    object_entries_.push_back(entry);
    StoredObject* object = classes_ != nullptr ? classes_->Create(entry.class_id) : nullptr;
    // An object id listed twice: the first entry's object stands.
    if (!objects_.emplace(entry.object_id, object).second) delete object;
  }
  version_ = 0;
  SerializeValue(kVersionChunkId, version_);
  const uint32_t count = CountChunks(kElementId);
  for (uint32_t i = 1; i <= count; ++i) {
    SetElementIndex(static_cast<int32_t>(i));
    if (!BeginChunk(kElementId)) continue;
    uint32_t object_id = 0;
    SerializeValue(kObjectIdChunkId, object_id);
    StoredObject* object = FindObject(object_id);
    if (object != nullptr && BeginChunk(kObjectFieldsChunkId)) {
      object->Serialize(*this);
      EndChunk();
    }
    EndChunk();
  }
}

StoredObject* ChunkReader::FindObject(uint32_t object_id) const {
  auto found = objects_.find(object_id);
  return found == objects_.end() ? nullptr : found->second;
}

void ChunkReader::SerializeObject(uint8_t id, StoredObject*& object) {
  uint32_t object_id = 0;
  SerializeValue(id, object_id);
  object = FindObject(object_id);
  if (object != nullptr) ++object->refCount;
}

bool ChunkReader::BeginChunk(uint8_t id) {
  Found found;
  if (!FindChunk(id, frames_.back().index, &found)) return false;
  Frame child;
  child.start = found.start;
  child.size = found.length;
  frames_.push_back(child);
  return true;
}

void ChunkReader::EndChunk() {
  assert(frames_.size() > 1 && "EndChunk without BeginChunk");
  frames_.pop_back();
}

bool ChunkReader::FindChunk(uint8_t id, int32_t n, Found* found, uint32_t* seen_out) {
  Frame& frame = frames_.back();
  const uint8_t* data = data_ + frame.start;
  // Where a scan from the chunk's start would have counted `seen` chunks with
  // `id` before `pos`: right after the last one found when this lookup asks
  // for the next of the same id; where parsing stopped when the parsed part
  // holds no chunk with `id`; else the start.
  uint32_t pos = 0;
  int32_t seen = 0;
  if (n >= 1 && frame.last_n > 0 && id == frame.last_id && n == frame.last_n + 1) {
    pos = frame.last_end;
    seen = frame.last_n;
  } else if (n >= 1 && !frame.seen.test(id)) {
    pos = frame.parsed;
  }
  ChunkHeader header;
  while (ReadChunkHeader(data, pos, frame.size, &header) == HeaderStatus::kOk) {
    const uint32_t end = pos + header.header_size + header.length;
    if (pos == frame.parsed) {
      frame.parsed = end;
      frame.seen.set(header.id);
    }
    if (header.id == id && ++seen == n) {
      found->start = frame.start + pos + header.header_size;
      found->length = header.length;
      frame.last_id = id;
      frame.last_n = n;
      frame.last_end = end;
      return true;
    }
    pos = end;
  }
  if (seen_out != nullptr) *seen_out = static_cast<uint32_t>(seen);
  return false;
}

void ChunkReader::SerializeValue(uint8_t id, void* field, uint32_t size) {
  Found found;
  uint32_t copied = 0;
  if (FindChunk(id, frames_.back().index, &found)) {
    // A chunk of another length gives what fits; the rest reads as zero.
    copied = found.length < size ? found.length : size;
    if (copied > 0) std::memcpy(field, data_ + found.start, copied);
  }
  if (size > copied) std::memset(static_cast<uint8_t*>(field) + copied, 0, size - copied);
}

void ChunkReader::SerializeString(uint8_t id, std::string& text) {
  Found found;
  text.clear();
  if (!FindChunk(id, frames_.back().index, &found)) return;
  const char* begin = reinterpret_cast<const char*>(data_ + found.start);
  // Up to the terminating zero, or to the chunk's end when it has none.
  const void* zero = found.length > 0 ? std::memchr(begin, 0, found.length) : nullptr;
  text.assign(begin, zero ? static_cast<const char*>(zero) - begin : found.length);
}

uint32_t ChunkReader::CountChunks(uint8_t id) {
  uint32_t count = 0;
  Found unused;
  FindChunk(id, 0, &unused, &count);  // n = 0 matches none: the scan counts them all
  return count;
}

}  // namespace container
