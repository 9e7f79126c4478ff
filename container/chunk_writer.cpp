/*
 * Builds each top-level chunk in one growing buffer, with a stack of frames for the open chunks.
 * Fields go onto the innermost frame, and EndChunk writes a child's header into the gap before it.
 * Stored objects are numbered and queued. Finish streams the main chunk and the adopted chunks,
 * then reuses the buffer for the objects and the version.
 */
#include "container/chunk_writer.h"

#include <cassert>
#include <cstring>
#include <new>

#include "container/stored_object.h"

namespace container {

ChunkWriter::ChunkWriter(int32_t version) : version_(version) { StartTopLevel(); }

void ChunkWriter::StartTopLevel() {
  frames_.clear();
  // The root frame is the top-level chunk's content at offset 0; EndChunk never pops it, so its id
  // reaches no header.
  frames_.push_back(Frame{0xFF, 0, 0});
}

bool ChunkWriter::BeginChunk(uint8_t id) {
  const Frame& parent = frames_.back();
  // The child's data starts past room for a long header: a parent at 0 holding 10 bytes puts its
  // child's data at 15.
  frames_.push_back(Frame{id, parent.start + parent.size + kLongHeaderSize, 0});
  return true;
}

void ChunkWriter::EndChunk() {
  assert(frames_.size() > 1 && "EndChunk without BeginChunk");
  const Frame child = frames_.back();
  frames_.pop_back();
  // A null `bytes` makes WriteChunk take the child's data from where it was built.
  WriteChunk(child.id, nullptr, child.start, child.size);
}

void ChunkWriter::WriteChunk(uint8_t id, const uint8_t* bytes, uint32_t data_at,
                             uint32_t length) {
  Frame& frame = frames_.back();
  const uint32_t at = frame.start + frame.size;
  Grow(at + length + kLongHeaderSize);
  uint8_t* buffer = buffer_.data();
  const uint32_t header = PutChunkHeader(buffer + at, id, length);
  const uint32_t dest = at + header;
  if (bytes != nullptr) {
    if (length > 0) std::memcpy(buffer + dest, bytes, length);
  } else if (data_at != dest && length > 0) {
    // A closed child moves down over the unused part of its header gap; a
    // child with a four-byte length is already in place.
    assert(data_at > dest);
    // For example, the child at 15 holding 20 bytes: at is 10 and the short header takes 2, so the
    // data moves from 15 to 12. With 200 bytes the header takes 5, so dest is 15 and nothing
    // moves.
    std::memmove(buffer + dest, buffer + data_at, length);
  }
  frame.size += header + length;
}

void ChunkWriter::SerializeValue(uint8_t id, void* field, uint32_t size) {
  WriteChunk(id, static_cast<const uint8_t*>(field), 0, size);
}

void ChunkWriter::SerializeString(uint8_t id, std::string& text) { WriteText(id, text); }

void ChunkWriter::WriteText(uint8_t id, std::string_view text) {
  Frame& frame = frames_.back();
  const uint32_t at = frame.start + frame.size;
  // The text and its terminating zero byte; a chunk past 32-bit lengths
  // cannot be written at all (the database would be refused long before).
  const uint64_t end = uint64_t{at} + text.size() + 1 + kLongHeaderSize;
  if (end > UINT32_MAX) throw std::bad_alloc();
  const uint32_t size = static_cast<uint32_t>(text.size());
  Grow(static_cast<uint32_t>(end));
  uint8_t* buffer = buffer_.data();
  // The chunk length counts the zero byte: a 3-byte text makes a 4-byte chunk.
  const uint32_t dest = at + PutChunkHeader(buffer + at, id, size + 1);
  if (size > 0) std::memcpy(buffer + dest, text.data(), size);
  buffer[dest + size] = 0;
  // dest - at is the header size, so this adds the header, the text and its zero.
  frame.size += dest + size + 1 - at;
}

uint32_t ChunkWriter::StoreObject(StoredObject* object) {
  // Ids start at 1 in order of first store, 0 being kept for a null reference. Storing an object
  // again returns its old id and does not queue it again.
  auto [entry, fresh] = object_ids_.emplace(object, static_cast<uint32_t>(object_ids_.size() + 1));
  if (fresh) pending_.push_back(object);
  return entry->second;
}

void ChunkWriter::SerializeObject(uint8_t id, StoredObject*& object) {
  uint32_t object_id = object != nullptr ? StoreObject(object) : 0;
  SerializeValue(id, object_id);
}

void ChunkWriter::WriteObjects() {
  while (!pending_.empty()) {
    StoredObject* object = pending_.front();
    pending_.pop_front();
    // Objects queued while this one's fields are written get later ids and are written in later
    // passes of this loop.
    uint32_t object_id = object_ids_[object];
    uint8_t entry[kObjectEntrySize];
    const int32_t class_id = classes_ != nullptr ? classes_->ClassIdOf(*object) : kNoClassId;
    StoreU32(entry, static_cast<uint32_t>(class_id));
    StoreU32(entry + 4, object_id);
    object_table_.insert(object_table_.end(), entry, entry + sizeof entry);
    // Each element holds the object id value chunk, then the fields chunk, which
    // ChunkReader::ReadObjects reads back in that order.
    BeginChunk(kElementId);
    SerializeValue(kObjectIdChunkId, object_id);
    BeginChunk(kObjectFieldsChunkId);
    object->Serialize(*this);
    EndChunk();
    EndChunk();
  }
}

namespace {

// The chunk's header and its first `length` bytes of data, at `data`; the
// header counts `total` bytes of data, the rest handed on by the caller.
bool PutTopLevel(const ChunkSink& sink, uint8_t id, const uint8_t* data, uint32_t length,
                 uint32_t total) {
  uint8_t header[kLongHeaderSize];
  const uint32_t size = PutChunkHeader(header, id, total);
  return sink(header, size) && (length == 0 || sink(data, length));
}
bool PutTopLevel(const ChunkSink& sink, uint8_t id, const uint8_t* data, uint32_t length) {
  return PutTopLevel(sink, id, data, length, length);
}

}  // namespace

uint32_t ChunkWriter::MainChunkSize() const {
  // Own bytes plus adopted ones, capped so that a caller comparing with kMaxTopLevelChunk still
  // sees an oversized chunk as too large.
  const uint64_t size = frames_.front().size + adopted_size_;
  return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}

void ChunkWriter::AdoptChunks(const uint8_t* bytes, uint32_t length) {
  assert(frames_.size() == 1 && "chunks are adopted between chunks of the main chunk");
  if (length == 0) return;
  adopted_.push_back(Adopted{bytes, length});
  adopted_size_ += length;
}

void ChunkWriter::AdoptChunkHeader(uint8_t id, uint32_t length) {
  // The deque keeps each header at its address as more are added, and adopted_ holds a pointer to
  // it.
  std::array<uint8_t, kLongHeaderSize>& header = adopted_headers_.emplace_back();
  AdoptChunks(header.data(), PutChunkHeader(header.data(), id, length));
}

ChunkWriter& ChunkWriter::NewPartWriter() {
  parts_.push_back(std::make_unique<ChunkWriter>(version_));
  parts_.back()->set_classes(classes_);
  return *parts_.back();
}

bool ChunkWriter::Finish(const ChunkSink& sink) {
  assert(frames_.size() == 1 && "every BeginChunk needs its EndChunk before Finish");
  // The header counts the adopted bytes too; they follow this writer's own bytes in the order
  // adopted.
  if (!PutTopLevel(sink, kMainChunkId, buffer_.data(), frames_.front().size, MainChunkSize())) return false;
  for (const Adopted& chunks : adopted_) {
    if (!sink(chunks.bytes, chunks.length)) return false;
  }
  // The main chunk has been handed on, so the buffer is rebuilt from offset 0 as the object data
  // chunk.
  StartTopLevel();
  WriteObjects();
  // The version value chunk comes after every object's element.
  SerializeValue(kVersionChunkId, version_);
  return PutTopLevel(sink, kObjectTableChunkId, object_table_.data(),
                     static_cast<uint32_t>(object_table_.size())) &&
         PutTopLevel(sink, kObjectDataChunkId, buffer_.data(), frames_.front().size);
}

std::string ChunkWriter::FinishToBytes() {
  // Room for the main chunk and an empty tail at once: the main chunk is
  // copied once, never again as the string grows.
  std::string bytes;
  // For example, a main chunk of 1000 bytes reserves 1000 + 15 + 4 = 1019.
  bytes.reserve(size_t{MainChunkSize()} + 3 * kLongHeaderSize + sizeof version_);
  Finish([&](const uint8_t* data, size_t size) {
    bytes.append(reinterpret_cast<const char*>(data), size);
    return true;
  });
  return bytes;
}

}  // namespace container
