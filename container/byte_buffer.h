// ByteBuffer: the growing block of bytes a database's chunks are built in.
//
// A database's main chunk reaches megabytes, built a few bytes at a time. A
// std::vector would zero every byte it grows by and copy the whole block at
// each growth, touching two or three times the final size in fresh memory.
// This block grows with realloc instead: nothing is zeroed (every byte is
// written before it is read), and a large block grows in place or is moved by
// the system's page mapping rather than copied byte by byte.
#ifndef BAKE_CONTAINER_BYTE_BUFFER_H_
#define BAKE_CONTAINER_BYTE_BUFFER_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace container {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  uint8_t* data() { return bytes_.get(); }
  const uint8_t* data() const { return bytes_.get(); }
  // Bytes usable from data() on; their contents are whatever was written.
  size_t capacity() const { return capacity_; }

  // Makes at least `size` bytes usable, keeping those written so far. Grows
  // by half again as much as asked, so that a block written bit by bit grows
  // a few dozen times in all. Out of memory ends the program as a vector's
  // growth would.
  void Reserve(size_t size) {
    if (size <= capacity_) return;
    const size_t wanted = size + size / 2 + 16;
    void* grown = std::realloc(bytes_.get(), wanted);
    if (grown == nullptr) throw std::bad_alloc();
    static_cast<void>(bytes_.release());
    bytes_.reset(static_cast<uint8_t*>(grown));
    capacity_ = wanted;
  }

 private:
  struct Free {
    void operator()(uint8_t* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<uint8_t, Free> bytes_;
  size_t capacity_ = 0;
};

}  // namespace container

#endif  // BAKE_CONTAINER_BYTE_BUFFER_H_
