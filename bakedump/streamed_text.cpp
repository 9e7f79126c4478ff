#include "bakedump/streamed_text.h"

namespace bakedump {

bool StreamedText::Flush() {
  // After a failed write nothing more is written: the output would have a hole.
  if (!failed_ && std::fwrite(held_.data(), 1, held_.size(), file_) != held_.size()) failed_ = true;
  held_.clear();
  if (!failed_ && std::fflush(file_) != 0) failed_ = true;
  return !failed_;
}

}  // namespace bakedump
