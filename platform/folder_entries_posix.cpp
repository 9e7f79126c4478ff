// POSIX folder listing: opendir and readdir.
#include "platform/folder_entries.h"

#include <dirent.h>

#include <memory>
#include <string_view>

namespace platform {

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  // The unique_ptr closes the listing on every return; an empty folder name lists the current
  // folder through ".".
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.empty() ? "." : folder.c_str()),
                                               ::closedir);
  if (!listing) return names;
  // readdir returns null after the last entry, which ends the loop.
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

}  // namespace platform
