// One scratch file per process, so that fuzz runs and test runs side by side
// never share it.
#include "fuzz/scratch_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/private_file.h"
#include "platform/system_file.h"

namespace fuzz {

namespace {

// An empty `path` means the file could not be created, and both scratch functions then fail.
struct Scratch {
  std::string path;
  Scratch() {
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(error);
    if (error) return;
    int code = 0;
    // The file is only created here and closed at once; each later use reopens it by its path.
    std::FILE* file = platform::CreatePrivateFile((dir / "bake-fuzz-").string(), "", &path, &code);
    if (file == nullptr) {
      // Cleared so that a half-set path is never taken for a usable file.
      path.clear();
      return;
    }
    std::fclose(file);
  }
  ~Scratch() {
    // Runs at exit through the static in ScratchPath.
    if (!path.empty()) platform::RemoveFile(path);
  }
  // A copy would remove the same file a second time.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
};

const std::string& ScratchPath() {
  // Built on first use and destroyed at exit, so the file is created only once per process.
  static Scratch scratch;
  return scratch.path;
}

}  // namespace

std::FILE* OpenScratchFile() {
  const std::string& path = ScratchPath();
  // "w+b" empties the file, so bytes left from an earlier input are never read back.
  return path.empty() ? nullptr : std::fopen(path.c_str(), "w+b");
}

std::string WriteScratchFile(const uint8_t* data, size_t size) {
  const std::string& path = ScratchPath();
  if (path.empty()) return std::string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return std::string();
  const bool written = std::fwrite(data, 1, size, file) == size;
  // The close flushes the buffer, so the path is returned only when the write and the close both
  // succeeded.
  if (std::fclose(file) != 0 || !written) return std::string();
  return path;
}

}  // namespace fuzz
