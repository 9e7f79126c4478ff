// ArgumentVector: the argument vector a POSIX program is started with, the
// program's path first and a null pointer last, as posix_spawn takes it. It
// owns the texts its pointers point into, so it must outlive the spawn call.
#ifndef BAKE_PLATFORM_ARGUMENT_VECTOR_H_
#define BAKE_PLATFORM_ARGUMENT_VECTOR_H_

#include <string>
#include <vector>

namespace platform {

class ArgumentVector {
 public:
  ArgumentVector(const std::string& program, const std::vector<std::string>& args) {
    texts_.reserve(args.size() + 1);
    texts_.push_back(program);
    texts_.insert(texts_.end(), args.begin(), args.end());
    pointers_.reserve(texts_.size() + 1);
    for (std::string& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }
  ArgumentVector(const ArgumentVector&) = delete;
  ArgumentVector& operator=(const ArgumentVector&) = delete;

  char* const* argv() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

}  // namespace platform

#endif  // BAKE_PLATFORM_ARGUMENT_VECTOR_H_
