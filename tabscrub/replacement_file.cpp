#include "tabscrub/replacement_file.h"

#include <string_view>

#include "platform/folder_entries.h"
#include "platform/process.h"

namespace tabscrub {
namespace {

// Temporary files are "<kNamePrefix><process>-<count><kNameSuffix>"; the
// leading dot keeps them out of ordinary listings.
constexpr std::string_view kNamePrefix = ".tabscrub-";
constexpr std::string_view kNameSuffix = ".tmp";
// Names are unique within a process; a clash can only come from a stale file
// of a process that had the same number, so a few attempts always suffice.
constexpr int kCreateAttempts = 100;

unsigned next_count = 0;

std::string NextName() {
  return std::string(kNamePrefix) + std::to_string(platform::CurrentProcessId()) + "-" +
         std::to_string(next_count++) + std::string(kNameSuffix);
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Whether `name` has exactly the form NextName gives.
bool IsReplacementName(std::string_view name) {
  if (!name.starts_with(kNamePrefix) || !name.ends_with(kNameSuffix)) return false;
  if (name.size() < kNamePrefix.size() + kNameSuffix.size()) return false;
  std::string_view numbers =
      name.substr(kNamePrefix.size(), name.size() - kNamePrefix.size() - kNameSuffix.size());
  size_t dash = numbers.find('-');
  return dash != std::string_view::npos && IsDigits(numbers.substr(0, dash)) &&
         IsDigits(numbers.substr(dash + 1));
}

}  // namespace

ReplacementFile::~ReplacementFile() {
  if (path_.empty()) return;
  // Removed while still locked, so no other run ever sees it unlocked.
  platform::RemoveFile(path_);
  file_.Close();
}

int ReplacementFile::Create(const std::string& folder, platform::FilePermissions permissions) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::string path = folder + NextName();
    int error = file_.Create(path, platform::SystemFile::Access::kPrivate);
    if (platform::IsFileExisting(error)) continue;
    if (error != 0) return error;
    // Between creating and locking, another run's clean-up may have taken the
    // still unlocked file for a stale one: then the name is no longer ours and
    // that run removes it. On a file system that keeps no locks the file stays
    // unlocked, and clean-ups there leave every file alone.
    if (platform::IsLockHeld(file_.TryLock()) || !file_.IsAt(path)) {
      file_.Close();
      continue;
    }
    path_ = path;
    return file_.SetPermissions(permissions);
  }
  return platform::FileExistsError();
}

int ReplacementFile::MoveTo(const std::string& destination) {
  if (int error = platform::MoveFileOver(path_, destination)) return error;
  path_.clear();
  // Everything was synced before; the lock is released only now, once the name is gone.
  file_.Close();
  return 0;
}

void RemoveStaleFiles(const std::string& folder) {
  for (const std::string& name : platform::FolderEntries(folder)) {
    if (!IsReplacementName(name)) continue;
    const std::string path = folder + name;
    platform::SystemFile stale;
    // A live run holds the lock; a link or a folder of that name is left alone.
    if (stale.OpenForReading(path) != 0 || stale.TryLock() != 0 || !stale.IsAt(path)) continue;
    // Windows deletes no file that is open without sharing; this one is shared.
    platform::RemoveFile(path);
  }
}

}  // namespace tabscrub
