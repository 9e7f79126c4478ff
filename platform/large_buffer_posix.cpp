// POSIX: an anonymous mapping of its own, asked to be backed by large pages
// where the system knows of them; on Linux it grows with mremap, which moves
// pages instead of copying them.
#include "platform/large_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {

namespace {

constexpr size_t kGranule = size_t{2} << 20;  // a large page

size_t RoundUp(size_t bytes) { return (bytes + kGranule - 1) / kGranule * kGranule; }

void* Map(size_t bytes) {
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  return memory;
}

void AdviseLargePages([[maybe_unused]] void* memory, [[maybe_unused]] size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Advice only: where large pages are not to be had the buffer stays as it is.
  madvise(memory, bytes, MADV_HUGEPAGE);
#endif
}

}  // namespace

LargeBuffer::~LargeBuffer() { Release(); }

void LargeBuffer::Release() {
  if (data_ != nullptr) munmap(data_, capacity_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

void LargeBuffer::Grow(size_t needed) {
  if (needed < size_) throw std::bad_alloc();  // the count overflowed
  const size_t capacity = RoundUp(std::max(needed, capacity_ + capacity_ / 2));
  void* memory = nullptr;
  if (data_ == nullptr) {
    memory = Map(capacity);
  } else {
#ifdef __linux__
    memory = mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
    if (memory == MAP_FAILED) throw std::bad_alloc();
#else
    memory = Map(capacity);
    std::memcpy(memory, data_, size_);
    munmap(data_, capacity_);
#endif
  }
  AdviseLargePages(memory, capacity);
  data_ = static_cast<char*>(memory);
  capacity_ = capacity;
}

}  // namespace platform
