// One scratch file per process, so that fuzz runs and test runs side by side
// never share it.
#include "fuzz/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

struct Scratch {
  std::string path;
  Scratch() {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") +
                          "/bake-fuzz-XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
      ::close(fd);
      path = pattern;
    }
  }
  ~Scratch() {
    if (!path.empty()) ::unlink(path.c_str());
  }
};

}  // namespace

std::string WriteScratchFile(const uint8_t* data, size_t size) {
  static Scratch scratch;
  if (scratch.path.empty()) return std::string();
  int fd = ::open(scratch.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return std::string();
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) {
      ::close(fd);
      return std::string();
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return scratch.path;
}

}  // namespace fuzz
