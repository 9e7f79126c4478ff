#include "buildlib/chunk_archive.h"

#include <cassert>
#include <cstring>

namespace buildlib {

namespace {

// Longest chunk header: the id byte and a four-byte length.
constexpr uint32_t kMaxHeader = 5;
// Lengths below this take one length byte.
constexpr uint32_t kShortLengthLimit = 128;

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Writes a chunk's length field at `out`; returns its width (1 or 4).
uint32_t PutLength(uint8_t* out, uint32_t length) {
  if (length < kShortLengthLimit) {
    out[0] = static_cast<uint8_t>(length * 2);
    return 1;
  }
  uint32_t v = length * 2 + 1;
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
  out[2] = static_cast<uint8_t>(v >> 16);
  out[3] = static_cast<uint8_t>(v >> 24);
  return 4;
}

ChunkFrame FreshFrame(uint8_t id, uint32_t start, uint32_t size) {
  ChunkFrame frame;
  frame.id = id;
  frame.start = start;
  frame.size = size;
  return frame;
}

void PutU32(uint8_t* out, uint32_t v) {
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
  out[2] = static_cast<uint8_t>(v >> 16);
  out[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace

void ChunkArchive::ResetFrames() {
  frames_.clear();
  frames_.push_back(ChunkFrame{});
}

void ChunkArchive::Open(Stream& stream, bool reading, int32_t version, uint32_t max_top_level) {
  ResetFrames();
  Clear();
  chunk_data_.Clear();
  reading_ = reading;
  if (!reading) {
    version_ = version;
    return;
  }
  LoadTopLevel(stream, kObjectTableChunkId, this, max_top_level);
  LoadTopLevel(stream, kObjectDataChunkId, &chunk_data_, max_top_level);
  frames_.back().size = chunk_data_.GetSize();
  ReadObjects(version);
  ResetFrames();
  LoadTopLevel(stream, kMainChunkId, &chunk_data_, max_top_level);
  frames_.back().size = chunk_data_.GetSize();
}

void ChunkArchive::Close(Stream& stream) {
  if (!reading_) {
    assert(frames_.size() == 1 && "every BeginChunk needs its EndChunk before Close");
    const ChunkFrame& root = frames_.front();
    chunk_data_.SetSize(root.start + root.size);
    WriteTopLevel(stream, kMainChunkId, chunk_data_);
    chunk_data_.Clear();
    ResetFrames();
    WriteObjects();
    SerializeValue(kVersionChunkId, version_);
    WriteTopLevel(stream, kObjectTableChunkId, *this);
    chunk_data_.SetSize(frames_.front().start + frames_.front().size);
    WriteTopLevel(stream, kObjectDataChunkId, chunk_data_);
  } else {
    // Objects nobody took a reference to go with the archive.
    for (auto& [object_id, object] : objects_) {
      if (object != nullptr && object->refCount == 0) delete object;
    }
  }
  ForgetObjects();
  Clear();
  chunk_data_.Clear();
  frames_.clear();
}

void ChunkArchive::ForgetObjects() {
  objects_.clear();
  object_ids_.clear();
  pending_.clear();
  object_entries_.clear();
}

uint32_t ChunkArchive::StoreObject(StoredObject* object) {
  auto [entry, fresh] = object_ids_.emplace(object, static_cast<uint32_t>(object_ids_.size() + 1));
  if (fresh) pending_.push_back(object);
  return entry->second;
}

void ChunkArchive::SerializeObject(uint8_t id, StoredObject*& object) {
  uint32_t object_id = 0;
  if (!reading_) {
    if (object != nullptr) object_id = StoreObject(object);
    SerializeValue(id, object_id);
    return;
  }
  SerializeValue(id, object_id);
  object = FindObject(object_id);
  if (object != nullptr) ++object->refCount;
}

StoredObject* ChunkArchive::FindObject(uint32_t object_id) const {
  auto found = objects_.find(object_id);
  return found == objects_.end() ? nullptr : found->second;
}

void ChunkArchive::WriteObjects() {
  // Objects stored while others are written join the end of the queue.
  while (!pending_.empty()) {
    StoredObject* object = pending_.front();
    pending_.pop_front();
    int32_t class_id = ClassRegistry::Instance().ClassIdOf(*object);
    uint32_t object_id = object_ids_[object];
    uint8_t entry[8];
    PutU32(entry, static_cast<uint32_t>(class_id));
    PutU32(entry + 4, object_id);
    Write(entry, sizeof entry);
    BeginChunk(1);
    SerializeValue(0, object_id);
    BeginChunk(1);
    object->Serialize(*this);
    EndChunk();
    EndChunk();
  }
}

void ChunkArchive::ReadObjects(int32_t version) {
  // The object table: {class id, object id} pairs, 4 bytes each.
  Seek(0);
  while (GetPosition() < GetSize()) {
    ObjectEntry entry;
    uint8_t bytes[8];
    if (Read(bytes, sizeof bytes) != sizeof bytes) break;
    entry.class_id = static_cast<int32_t>(U32(bytes));
    entry.object_id = U32(bytes + 4);
    object_entries_.push_back(entry);
    StoredObject* object = ClassRegistry::Instance().Create(entry.class_id);
    // An object id listed twice: the first entry's object stands.
    if (!objects_.emplace(entry.object_id, object).second) delete object;
  }
  if (version == 1) {
    version_ = 0;
    SerializeValue(kVersionChunkId, version_);
  } else {
    version_ = version;
  }
  uint32_t count = CountChunks(1);
  for (uint32_t i = 1; i <= count; ++i) {
    SetElementIndex(static_cast<int32_t>(i));
    if (!BeginChunk(1)) continue;
    uint32_t object_id = 0;
    SerializeValue(0, object_id);
    StoredObject* object = FindObject(object_id);
    if (object != nullptr && BeginChunk(1)) {
      object->Serialize(*this);
      EndChunk();
    }
    EndChunk();
  }
}

void ChunkArchive::WriteTopLevel(Stream& stream, uint8_t id, const MemoryStream& content) {
  uint8_t header[kMaxHeader];
  header[0] = id;
  uint32_t width = PutLength(header + 1, content.GetSize());
  stream.Write(header, 1 + width);
  if (content.GetSize() > 0) stream.Write(content.data(), content.GetSize());
}

bool ChunkArchive::LoadTopLevel(Stream& stream, uint8_t id, MemoryStream* content,
                                uint32_t max_length) {
  stream.set_good(true);
  stream.Seek(0);
  while (true) {
    uint8_t header[kMaxHeader] = {};
    stream.Read(header, 2);
    if (stream.good() && (header[1] & 1)) stream.Read(header + 2, 3);
    if (!stream.good()) break;
    uint32_t length = (header[1] & 1) ? U32(header + 1) >> 1 : header[1] >> 1;
    if (length >= max_length) break;
    // A length past the end of the stream cannot be read whole: it is refused
    // before room is made for it, so a header of a few bytes never costs
    // megabytes of zeroed memory.
    const uint32_t at = stream.GetPosition();
    const uint32_t size = stream.GetSize();
    if (at > size || length > size - at) break;
    content->SetSizeForLoad(length);
    if (length > 0 && stream.Read(content->data(), length) != length) break;
    if (header[0] == id) return true;
  }
  content->Clear();
  return false;
}

bool ChunkArchive::BeginChunk(uint8_t id) {
  ChunkFrame& parent = frames_.back();
  if (!reading_) {
    frames_.push_back(FreshFrame(id, parent.start + parent.size + kMaxHeader, 0));
    return true;
  }
  Found found;
  if (!FindChunk(id, parent.index, &found)) return false;
  frames_.push_back(FreshFrame(id, found.start, found.length));
  return true;
}

void ChunkArchive::EndChunk() {
  assert(frames_.size() > 1 && "EndChunk without BeginChunk");
  ChunkFrame child = frames_.back();
  frames_.pop_back();
  if (reading_) return;
  WriteChunk(child.id, nullptr, child.start, child.size);
  chunk_data_.SetSize(frames_.back().start + frames_.back().size);
}

void ChunkArchive::WriteChunk(uint8_t id, const uint8_t* bytes, uint32_t data_at,
                              uint32_t length) {
  ChunkFrame& frame = frames_.back();
  uint32_t at = frame.start + frame.size;
  chunk_data_.SetSize(at + length + kMaxHeader);
  uint8_t* buffer = chunk_data_.data();
  buffer[at] = id;
  uint32_t header = 1 + PutLength(buffer + at + 1, length);
  uint32_t dest = at + header;
  if (bytes != nullptr) {
    if (length > 0) std::memcpy(buffer + dest, bytes, length);
  } else if (data_at != dest && length > 0) {
    // A closed child moves down over the unused part of its header gap; a
    // child with a four-byte length is already in place.
    assert(data_at > dest);
    std::memmove(buffer + dest, buffer + data_at, length);
  }
  frame.size += header + length;
}

bool ChunkArchive::FindChunk(uint8_t id, int32_t n, Found* found, uint32_t* seen_out) {
  ChunkFrame& frame = frames_.back();
  const uint8_t* data = chunk_data_.data() + frame.start;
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
  while (uint64_t{pos} + 2 <= frame.size) {
    uint8_t chunk_id = data[pos];
    uint32_t header = 2;
    uint32_t length = data[pos + 1] >> 1;
    if (data[pos + 1] & 1) {
      if (uint64_t{pos} + kMaxHeader > frame.size) break;
      header = kMaxHeader;
      length = U32(data + pos + 1) >> 1;
    }
    if (uint64_t{pos} + header + length > frame.size) break;
    const uint32_t end = pos + header + length;
    if (pos == frame.parsed) {
      frame.parsed = end;
      frame.seen.set(chunk_id);
    }
    if (chunk_id == id && ++seen == n) {
      found->start = frame.start + pos + header;
      found->length = length;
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

void ChunkArchive::SerializeValue(uint8_t id, void* field, uint32_t size) {
  if (!reading_) {
    WriteChunk(id, static_cast<const uint8_t*>(field), 0, size);
    return;
  }
  Found found;
  uint32_t copied = 0;
  if (FindChunk(id, frames_.back().index, &found)) {
    // A chunk of another length gives what fits; the rest reads as zero.
    copied = found.length < size ? found.length : size;
    if (copied > 0) std::memcpy(field, chunk_data_.data() + found.start, copied);
  }
  if (size > copied) std::memset(static_cast<uint8_t*>(field) + copied, 0, size - copied);
}

void ChunkArchive::SerializeString(uint8_t id, std::string& text) {
  if (!reading_) {
    // The text and its terminating zero byte.
    WriteChunk(id, reinterpret_cast<const uint8_t*>(text.c_str()), 0,
               static_cast<uint32_t>(text.size() + 1));
    return;
  }
  Found found;
  text.clear();
  if (!FindChunk(id, frames_.back().index, &found)) return;
  const char* begin = reinterpret_cast<const char*>(chunk_data_.data() + found.start);
  // Up to the terminating zero, or to the chunk's end when it has none.
  const void* zero = found.length > 0 ? std::memchr(begin, 0, found.length) : nullptr;
  text.assign(begin, zero ? static_cast<const char*>(zero) - begin : found.length);
}

uint32_t ChunkArchive::CountChunks(uint8_t id) {
  if (!reading_) return 0;
  uint32_t count = 0;
  Found unused;
  FindChunk(id, 0, &unused, &count);  // n = 0 matches none: the scan counts them all
  return count;
}

void ChunkArchive::SetElementIndex(int32_t index) { frames_.back().index = index; }

void ChunkArchive::SerializeStringList(uint8_t id, std::vector<std::string>& list) {
  if (!BeginChunk(id)) return;
  if (reading_) {
    list.clear();
    list.resize(CountChunks(1));
  }
  for (size_t i = 0; i < list.size(); ++i) {
    SetElementIndex(static_cast<int32_t>(i + 1));
    SerializeString(1, list[i]);
  }
  EndChunk();
}

}  // namespace buildlib
