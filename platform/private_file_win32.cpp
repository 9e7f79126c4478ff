// Windows private files: a random name created with CREATE_NEW, which fails
// on any existing name or link, then handed to the C run-time as a stream.
#include "platform/private_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <random>

#include "platform/system_file.h"

namespace platform {

namespace {

// As many random characters as mkstemps puts into a name on POSIX.
constexpr int kRandomCharacters = 6;
// A clash with another run's name is rare; a few fresh names always suffice.
constexpr int kCreateAttempts = 100;

std::string RandomPart(std::mt19937& generator) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::string part;
  for (int i = 0; i < kRandomCharacters; ++i) part.push_back(kLetters[pick(generator)]);
  return part;
}

}  // namespace

std::FILE* CreatePrivateFile(const std::string& prefix, const std::string& suffix,
                             std::string* path, int* error) {
  std::random_device seed;
  std::mt19937 generator(seed() ^ ::GetCurrentProcessId() ^ ::GetTickCount());
  *error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::string name = prefix + RandomPart(generator) + suffix;
    HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      *error = static_cast<int>(::GetLastError());
      if (IsFileExisting(*error)) continue;
      return nullptr;
    }
    // The stream owns the handle from here: closing it closes the handle.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    std::FILE* file = fd < 0 ? nullptr : ::_fdopen(fd, "wb");
    if (file == nullptr) {
      *error = ERROR_TOO_MANY_OPEN_FILES;
      if (fd >= 0) ::_close(fd);
      else ::CloseHandle(handle);
      RemoveFile(name);
      return nullptr;
    }
    *path = name;
    return file;
  }
  return nullptr;
}


}  // namespace platform
