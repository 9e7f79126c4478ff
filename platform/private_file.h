// Private temporary files: files a run creates under a name no other run
// uses, and moves into place when they are done.
//
// Several builders may run at once in one folder (a parallel build), and a
// folder may hold links planted by someone else: a private file is created
// exclusively under a fresh random name (never through an existing name or
// link), and a finished file is renamed over its destination, which replaces
// whatever stands there instead of writing through it.
#ifndef BAKE_PLATFORM_PRIVATE_FILE_H_
#define BAKE_PLATFORM_PRIVATE_FILE_H_

#include <string>

namespace platform {

// Creates "<prefix><random><suffix>" exclusively and returns its open
// descriptor, or -1 with errno set. *path receives the name.
int CreatePrivateFile(const std::string& prefix, const std::string& suffix, std::string* path);

// Renames `from` over `to`. False with errno set when it fails.
bool ReplaceFile(const std::string& from, const std::string& to);

}  // namespace platform

#endif  // BAKE_PLATFORM_PRIVATE_FILE_H_
