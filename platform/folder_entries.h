// The names in a folder, as the system lists them.
//
// tabscrub looks through a table's folder for the temporary files of killed
// runs. The listing goes straight to the system (readdir, FindFirstFile):
// nothing else happens on the way, so a run stopped at a chosen system call
// stops where the tests expect it.
#ifndef BAKE_PLATFORM_FOLDER_ENTRIES_H_
#define BAKE_PLATFORM_FOLDER_ENTRIES_H_

#include <string>
#include <vector>

namespace platform {

// The names of the entries of `folder` (empty for the current folder, else
// ending in a directory separator), without "." and "..", in the system's
// order; empty when the folder cannot be listed.
std::vector<std::string> FolderEntries(const std::string& folder);

}  // namespace platform

#endif  // BAKE_PLATFORM_FOLDER_ENTRIES_H_
