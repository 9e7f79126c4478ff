// The platform layer's own test of a program file, used by FindProgram:
// on POSIX a regular file that may be executed, on Windows any file that is
// not a directory.
#ifndef BAKE_PLATFORM_PROGRAM_FILE_H_
#define BAKE_PLATFORM_PROGRAM_FILE_H_

#include <string>

namespace platform {

bool IsProgramFile(const std::string& path);

}  // namespace platform

#endif  // BAKE_PLATFORM_PROGRAM_FILE_H_
