// Windows folder listing: FindFirstFile and FindNextFile.
#include "platform/folder_entries.h"

#include <windows.h>

#include <string_view>

namespace platform {

namespace {

// Closes a search handle when it goes.
class Search {
 public:
  // FindFirstFileA already fills `found` with the first entry, so the caller reads it before any
  // call to Next.
  Search(const std::string& pattern, WIN32_FIND_DATAA* found)
      : handle_(::FindFirstFileA(pattern.c_str(), found)) {}
  ~Search() {
    if (handle_ != INVALID_HANDLE_VALUE) ::FindClose(handle_);
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  bool found() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Next(WIN32_FIND_DATAA* found) { return ::FindNextFileA(handle_, found) != 0; }

 private:
  HANDLE handle_;
};

}  // namespace

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  // The trailing "*" matches every name; an empty folder name becomes ".\" so that the pattern
  // lists the current folder.
  Search search((folder.empty() ? std::string(".\\") : folder) + "*", &found);
  if (!search.found()) return names;
  // A do-while loop, because the first entry is already in `found`; Next returns false at the end
  // or on failure.
  do {
    const std::string_view name = found.cFileName;
    if (name != "." && name != "..") names.emplace_back(name);
  } while (search.Next(&found));
  return names;
}

}  // namespace platform
