// POSIX private folders: mkdtemp picks the random name and creates the
// folder with mode 0700, failing on any name that exists.
#include "platform/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

int CreatePrivateFolder(const std::string& prefix, std::string* path) {
  std::string name = prefix + "XXXXXX";
  if (::mkdtemp(name.data()) == nullptr) return errno;
  *path = name;
  return 0;
}

bool IsOwnFolder(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

std::string TemporaryFolder() {
  const char* dir = std::getenv("TMPDIR");
  std::string folder = dir != nullptr && dir[0] != '\0' ? dir : "/tmp";
  if (folder.back() != '/') folder.push_back('/');
  return folder;
}

}  // namespace platform
