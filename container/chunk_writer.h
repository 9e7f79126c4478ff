// ChunkWriter: builds a database file's chunks in memory and hands the file's
// bytes out at Finish, top-level chunk by top-level chunk (see chunk_format.h
// for the layout).
//
// Each top-level chunk is built in place: a new chunk's data starts five bytes
// after its parent's data so far (room for its id and longest length), and
// EndChunk moves it down once over the unused part of that gap, so a field is
// copied once when written and at most once per enclosing chunk after.
//
// Stored objects (stored_object.h) are numbered as they are first stored or
// referenced and written by Finish, after the main chunk; objects stored while
// others are written join the end of the queue.
#ifndef BAKE_CONTAINER_CHUNK_WRITER_H_
#define BAKE_CONTAINER_CHUNK_WRITER_H_

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "container/byte_buffer.h"
#include "container/chunk_archive.h"
#include "container/chunk_format.h"
#include "container/stored_object.h"

namespace container {

// Takes the next bytes of the file; false when they could not be kept, which
// ends the writing.
using ChunkSink = std::function<bool(const uint8_t* bytes, size_t size)>;

class ChunkWriter final : public ChunkArchive {
 public:
  explicit ChunkWriter(int32_t version);
  ChunkWriter(const ChunkWriter&) = delete;
  ChunkWriter& operator=(const ChunkWriter&) = delete;

  bool IsReading() const override { return false; }
  int32_t version() const override { return version_; }
  bool BeginChunk(uint8_t id) override;
  void EndChunk() override;
  void SerializeValue(uint8_t id, void* field, uint32_t size) override;
  void SerializeString(uint8_t id, std::string& text) override;
  // A text chunk: `text`'s bytes and a terminating zero byte, as
  // SerializeString writes a string. For writers whose texts are views into
  // a table, which would otherwise be copied into a string first.
  void WriteText(uint8_t id, std::string_view text);
  uint32_t CountChunks(uint8_t) override { return 0; }
  void SetElementIndex(int32_t) override {}
  void SerializeObject(uint8_t id, StoredObject*& object) override;
  using ChunkArchive::SerializeValue;

  // Puts `object` on the list of objects Finish writes (once) and returns its
  // object id.
  uint32_t StoreObject(StoredObject* object);
  // The classes stored objects are written with; none when null (every
  // object then has kNoClassId). `classes` must outlive the writer.
  void set_classes(const ClassRegistry* classes) { classes_ = classes; }
  // The data length of the main chunk written so far (at most UINT32_MAX).
  uint32_t MainChunkSize() const;
  // The bytes of the main chunk this writer has written itself so far.
  const uint8_t* main_data() const { return buffer_.data(); }
  uint32_t own_main_size() const { return frames_.front().size; }
  // Adds `length` bytes of whole chunks that another writer wrote as
  // further chunks of the main chunk, after all of this writer's own: they
  // are handed on from where they are at Finish, never copied, and must stay
  // there until then.
  void AdoptChunks(const uint8_t* bytes, uint32_t length);
  // Adds the header of a chunk `id` whose `length` data bytes are adopted
  // next (AdoptChunks): a chunk written in pieces apart.
  void AdoptChunkHeader(uint8_t id, uint32_t length);
  // A writer of this writer's version and classes for chunks written apart
  // (on another thread) and then adopted; it lives as long as this writer.
  ChunkWriter& NewPartWriter();
  // Whether any object was stored; a part writer's objects could not be adopted.
  bool stored_objects() const { return !object_ids_.empty(); }

  // Writes the stored objects and passes the whole file to `sink`: the main
  // chunk, the object table, the object data. Every chunk must have been
  // ended. False when the sink failed. The writer is spent afterwards.
  bool Finish(const ChunkSink& sink);
  // Finish into a byte string.
  std::string FinishToBytes();

 private:
  const ClassRegistry* classes_ = nullptr;
  struct Frame {
    uint8_t id;
    uint32_t start;  // offset of the chunk's data in buffer_
    uint32_t size;   // its bytes so far
  };
  // Appends a chunk to the current frame; its data is `bytes`, or (when that
  // is null) the `length` bytes already at `data_at` in the buffer.
  void WriteChunk(uint8_t id, const uint8_t* bytes, uint32_t data_at, uint32_t length);
  // Makes room for `size` bytes of the current top-level chunk.
  void Grow(uint32_t size) { buffer_.Reserve(size); }
  void StartTopLevel();
  void WriteObjects();

  ByteBuffer buffer_;             // the top-level chunk being built
  struct Adopted {
    const uint8_t* bytes;
    uint32_t length;
  };
  std::vector<Adopted> adopted_;  // chunks of the main chunk, after buffer_'s
  // The bytes of adopted headers; a deque keeps them where they are.
  std::deque<std::array<uint8_t, kLongHeaderSize>> adopted_headers_;
  uint64_t adopted_size_ = 0;
  std::vector<std::unique_ptr<ChunkWriter>> parts_;
  std::vector<Frame> frames_;     // the root (the top-level chunk's content) and open chunks
  std::vector<uint8_t> object_table_;
  std::unordered_map<const StoredObject*, uint32_t> object_ids_;
  std::deque<StoredObject*> pending_;
  int32_t version_;
};

}  // namespace container

#endif  // BAKE_CONTAINER_CHUNK_WRITER_H_
