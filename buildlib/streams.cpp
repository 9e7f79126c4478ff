/*
 * Implements the two byte streams. MemoryStream keeps its bytes in a vector whose size is the
 * capacity, with size_ marking where the content ends. FileStream reads a whole file into a string
 * once and serves every read from that copy. On both, a short read clears the good flag and Clear
 * sets it again.
 */
#include "buildlib/streams.h"

#include <cstring>

#include "platform/whole_file.h"

namespace buildlib {

// Reads the source from its start in 1 KiB blocks until a read returns 0, writing each block at
// this stream's current position.
void Stream::CopyFrom(Stream& source) {
  source.Seek(0);
  uint8_t block[1024];
  uint32_t n;
  while ((n = source.Read(block, sizeof block)) > 0) Write(block, n);
}

uint32_t MemoryStream::Read(void* buffer, uint32_t count) {
  // When a Seek has put the position past the end, available is 0, so the subtraction cannot wrap.
  uint32_t available = position_ < size_ ? size_ - position_ : 0;
  uint32_t n = count;
  if (count > available) {
    good_ = false;
    // The whole requested range is zeroed before the copy, so the bytes past `available` come out
    // as zeros: asking for 10 with 4 left copies 4, leaves 6 zeros and returns 4.
    std::memset(buffer, 0, count);
    n = available;
  }
  if (n > 0) std::memcpy(buffer, buffer_.data() + position_, n);
  position_ += n;
  return n;
}

void MemoryStream::Write(const void* buffer, uint32_t count) {
  // Summed in 64 bits so that a position near the 32-bit limit plus count cannot wrap before the
  // comparison.
  uint64_t end = uint64_t{position_} + count;
  if (end > buffer_.size()) {
    // The new capacity is twice the old capacity plus count, or the end if that is larger:
    // capacity 100, position 90 and count 20 give end 110 and capacity 240.
    uint64_t grown = (uint64_t{buffer_.size()} + count) * 2;
    buffer_.resize(static_cast<size_t>(grown > end ? grown : end));
  }
  if (count > 0) std::memcpy(buffer_.data() + position_, buffer, count);
  position_ += count;
  // A write after a Seek back only raises size_ when it runs past the old end.
  if (size_ < position_) size_ = position_;
}

void MemoryStream::Clear() {
  // Swapping with an empty vector frees the storage, which clear would keep.
  std::vector<uint8_t>().swap(buffer_);
  position_ = 0;
  size_ = 0;
  good_ = true;
}

void MemoryStream::Reserve(uint32_t size) {
  // Growth by half again keeps a run of small increases linear overall.
  buffer_.resize(size_t{size} + size / 2 + 16);
}

void MemoryStream::SetSizeForLoad(uint32_t size) {
  if (size > buffer_.size()) {
    // The old buffer is dropped before growing, so its bytes are not copied into the new storage.
    std::vector<uint8_t>().swap(buffer_);
    buffer_.resize(size);
  }
  size_ = size;
  position_ = 0;
}

void MemoryStream::CopyFrom(Stream& source) {
  source.Seek(0);
  SetSize(source.GetSize());
  source.Read(buffer_.data(), size_);
  Seek(0);
}

FileStream::~FileStream() { Close(); }

bool FileStream::OpenForReading(const std::string& path) {
  Close();
  int error = 0;
  open_ = platform::ReadWholeFile(path, &bytes_, &error);
  good_ = open_;
  return open_;
}

void FileStream::Close() {
  std::string().swap(bytes_);
  open_ = false;
  position_ = 0;
}

uint32_t FileStream::Read(void* buffer, uint32_t count) {
  uint32_t done = 0;
  if (open_ && position_ < bytes_.size()) {
    size_t available = bytes_.size() - position_;
    done = static_cast<uint32_t>(available < count ? available : count);
    std::memcpy(buffer, bytes_.data() + position_, done);
  }
  position_ += done;
  if (done < count) good_ = false;
  return done;
}

void FileStream::Write(const void* /*buffer*/, uint32_t /*count*/) { good_ = false; }

void FileStream::Seek(uint32_t position) { position_ = position; }

uint32_t FileStream::GetSize() const { return static_cast<uint32_t>(bytes_.size()); }

// The file's bytes stay: only the flag and the position are reset, unlike MemoryStream::Clear.
void FileStream::Clear() {
  good_ = true;
  position_ = 0;
}

}  // namespace buildlib
