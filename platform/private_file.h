// Private temporary files: files a run creates under a name no other run
// uses, and moves into place when they are done.
//
// Several builders may run at once in one folder (a parallel build), and a
// folder may hold links planted by someone else: a private file is created
// exclusively under a fresh random name (never through an existing name or
// link), and a finished file is renamed over its destination (MoveFileOver),
// which replaces whatever stands there instead of writing through it.
#ifndef BAKE_PLATFORM_PRIVATE_FILE_H_
#define BAKE_PLATFORM_PRIVATE_FILE_H_

#include <cstdio>
#include <string>

namespace platform {

// Creates "<prefix><random><suffix>" exclusively and returns it open for
// writing bytes as they are (no line-end translation on any system), or null
// with the system's error code (see ErrorText) in *error. *path receives the name.
std::FILE* CreatePrivateFile(const std::string& prefix, const std::string& suffix,
                             std::string* path, int* error);

// A finished private file is moved into place with MoveFileOver (system_file.h).

}  // namespace platform

#endif  // BAKE_PLATFORM_PRIVATE_FILE_H_
