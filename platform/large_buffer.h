// LargeBuffer: a byte buffer for the tens of megabytes one table's
// conversion writes and reads at once (its INI text, its registry).
//
// Its memory is its own, apart from the heap: it grows in place (or moves
// without copying, where the system allows), and what it gives back goes
// back to the system instead of staying in the heap beside the records, so
// that one table's large buffers never add to the next one's. Where the
// system offers large pages, the buffer asks for them (see
// platform/working_memory.h for why first touches matter). Growing past
// what the system gives ends the program as std::bad_alloc does.
#ifndef BAKE_PLATFORM_LARGE_BUFFER_H_
#define BAKE_PLATFORM_LARGE_BUFFER_H_

#include <cstddef>
#include <cstring>
#include <string_view>

namespace platform {

class LargeBuffer {
 public:
  LargeBuffer() = default;
  ~LargeBuffer();
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  const char* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return capacity_; }
  std::string_view view() const { return std::string_view(data_, size_); }

  // Empties the buffer; its memory stays for the next use.
  void clear() { size_ = 0; }
  // Makes room for `bytes` in all, keeping what is held.
  void reserve(size_t bytes) {
    if (bytes > capacity_) Grow(bytes);
  }
  void append(const char* bytes, size_t count) {
    if (count == 0) return;
    if (count > capacity_ - size_) Grow(size_ + count);
    std::memcpy(data_ + size_, bytes, count);
    size_ += count;
  }
  void append(std::string_view bytes) { append(bytes.data(), bytes.size()); }
  // Adds `count` bytes at the end, to be written through the pointer
  // returned; what they hold until then is not defined.
  char* Extend(size_t count) {
    if (count > capacity_ - size_) Grow(size_ + count);
    char* room = data_ + size_;
    size_ += count;
    return room;
  }
  void push_back(char c) {
    if (size_ == capacity_) Grow(size_ + 1);
    data_[size_++] = c;
  }
  // Gives the memory back to the system.
  void Release();

 private:
  // Room for at least `needed` bytes, growing by half at least.
  void Grow(size_t needed);

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace platform

#endif  // BAKE_PLATFORM_LARGE_BUFFER_H_
