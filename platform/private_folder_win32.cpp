// Windows private folders: a random name created with CreateDirectory, which
// fails on any existing name or link, under the user's own temporary folder.
#include "platform/private_folder.h"

#include <windows.h>

#include <random>

namespace platform {

namespace {

constexpr int kRandomCharacters = 12;
// A clash with another run's name is rare; a few fresh names always suffice.
constexpr int kCreateAttempts = 100;

}  // namespace

int CreatePrivateFolder(const std::string& prefix, std::string* path) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937_64 generator((static_cast<uint64_t>(seed()) << 32) ^ seed() ^
                            ::GetCurrentProcessId() ^ ::GetTickCount64());
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  int error = ERROR_ALREADY_EXISTS;
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < kRandomCharacters; ++i) name.push_back(kLetters[pick(generator)]);
    if (::CreateDirectoryA(name.c_str(), nullptr)) {
      *path = name;
      return 0;
    }
    error = static_cast<int>(::GetLastError());
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return error;
  }
  return error;
}

bool IsOwnFolder(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

std::string TemporaryFolder() {
  char folder[MAX_PATH + 2];
  const DWORD length = ::GetTempPathA(sizeof folder, folder);
  if (length == 0 || length >= sizeof folder) return ".\\";
  return std::string(folder, length);
}

}  // namespace platform
