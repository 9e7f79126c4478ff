// Private scratch folders in a shared place (the temporary folder): created
// fresh under an unpredictable name, for this user alone, never through a
// name or link that someone else put there first.
//
// `bake check` runs its builders in such a folder: another user cannot
// plant a link where it writes, nor read its copies of the tables.
#ifndef BAKE_PLATFORM_PRIVATE_FOLDER_H_
#define BAKE_PLATFORM_PRIVATE_FOLDER_H_

#include <string>

namespace platform {

// Creates "<prefix><random>" as a new folder that only this user may enter
// (mode 0700 on POSIX; on Windows under the user's own temporary folder,
// whose permissions it takes). 0 with *path set, or the system's error code.
int CreatePrivateFolder(const std::string& prefix, std::string* path);

// Whether `path` is a folder itself (not a link to one) that belongs to this
// user (on Windows: a folder that is no link or junction).
bool IsOwnFolder(const std::string& path);

// The system's temporary folder, ending in a directory separator.
std::string TemporaryFolder();

}  // namespace platform

#endif  // BAKE_PLATFORM_PRIVATE_FOLDER_H_
