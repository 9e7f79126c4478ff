// StreamedText: the lines of a view written out as they are made, a piece at
// a time, so that showing a file of any size takes a bounded amount of
// memory beside the file itself.
#ifndef BAKE_BAKEDUMP_STREAMED_TEXT_H_
#define BAKE_BAKEDUMP_STREAMED_TEXT_H_

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace bakedump {

class StreamedText {
 public:
  explicit StreamedText(std::FILE* file) : file_(file) {}
  StreamedText(const StreamedText&) = delete;
  StreamedText& operator=(const StreamedText&) = delete;

  StreamedText& operator+=(std::string_view text) {
    held_.append(text);
    if (held_.size() >= kPiece) Flush();
    return *this;
  }
  StreamedText& operator+=(char c) { return *this += std::string_view(&c, 1); }

  // Writes out what is held and flushes the file; false once any write failed.
  bool Flush();

 private:
  // Large enough that writes are few, small beside any file worth showing.
  static constexpr size_t kPiece = size_t{1} << 16;

  std::FILE* file_;
  std::string held_;
  bool failed_ = false;
};

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_STREAMED_TEXT_H_
