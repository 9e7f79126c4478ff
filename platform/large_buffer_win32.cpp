// Windows: the C heap, which hands large blocks back to the system itself.
#include "platform/large_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace platform {

LargeBuffer::~LargeBuffer() { Release(); }

void LargeBuffer::Release() {
  std::free(data_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

void LargeBuffer::Grow(size_t needed) {
  if (needed < size_) throw std::bad_alloc();  // the count overflowed
  const size_t capacity = std::max(needed, capacity_ + capacity_ / 2);
  void* memory = std::realloc(data_, capacity);
  if (memory == nullptr) throw std::bad_alloc();
  data_ = static_cast<char*>(memory);
  capacity_ = capacity;
}

}  // namespace platform
