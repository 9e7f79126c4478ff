// POSIX private files: mkstemps picks the random name and creates it.
#include "platform/private_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system_file.h"

namespace platform {

std::FILE* CreatePrivateFile(const std::string& prefix, const std::string& suffix,
                             std::string* path, int* error) {
  std::string name = prefix + "XXXXXX" + suffix;
  // mkstemps opens with O_CREAT | O_EXCL: an existing name or link is never used.
  int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    *error = errno;
    return nullptr;
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  std::FILE* file = ::fdopen(fd, "w");
  if (file == nullptr) {
    *error = errno;
    ::close(fd);
    RemoveFile(name);
    return nullptr;
  }
  *path = name;
  return file;
}


}  // namespace platform
