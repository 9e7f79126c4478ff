#include "bake/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/folder_entries.h"
#include "platform/private_folder.h"
#include "platform/process.h"
#include "platform/process_alive.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

constexpr char kCheckPrefix[] = "bake-check-";

void RemoveScratchPath(const fs::path& folder) {
  // Each entry is listed once and tried once: the standard library's
  // remove_all was seen spinning forever on Windows (under Wine) over a
  // builder's standard output file just after the builder ended.
  std::error_code error;
  if (fs::symlink_status(folder, error).type() == fs::file_type::directory) {
    std::vector<fs::path> entries;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
      entries.push_back(entry->path());
    }
    for (const fs::path& entry : entries) RemoveScratchPath(entry);
  }
  fs::remove(folder, error);
}

// The process id in "bake-check-<pid>-<random>", or 0.
int OwnerOf(const std::string& name) {
  if (!name.starts_with(kCheckPrefix)) return 0;
  const char* digits = name.c_str() + sizeof kCheckPrefix - 1;
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  return end != digits && *end == '-' && pid > 0 && pid < 0x7fffffff ? static_cast<int>(pid) : 0;
}

}  // namespace

void RemoveScratch(const std::string& folder) { RemoveScratchPath(fs::path(folder)); }

int MakeCheckScratch(std::string* path) {
  const std::string temp = platform::TemporaryFolder();
  const int own = platform::CurrentProcessId();
  for (const std::string& name : platform::FolderEntries(temp)) {
    const int owner = OwnerOf(name);
    // Only this user's own folders (never a link), of bake processes that ended.
    if (owner == 0 || owner == own || !platform::IsOwnFolder(temp + name) ||
        platform::IsProcessAlive(owner)) {
      continue;
    }
    RemoveScratch(temp + name);
  }
  return platform::CreatePrivateFolder(temp + kCheckPrefix + std::to_string(own) + "-", path);
}

}  // namespace bake
