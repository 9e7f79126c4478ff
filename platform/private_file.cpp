#include "platform/private_file.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

int CreatePrivateFile(const std::string& prefix, const std::string& suffix, std::string* path) {
  std::string name = prefix + "XXXXXX" + suffix;
  // mkstemps opens with O_CREAT | O_EXCL: an existing name or link is never used.
  int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return -1;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  *path = name;
  return fd;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace platform
