// How this system writes paths and names programs: the directory separator,
// the separator of PATH's entries, the program file suffix and the prefix
// that names a file in the current directory; and the output directory as
// the programs take it from their command line.
#ifndef BAKE_PLATFORM_PATHS_H_
#define BAKE_PLATFORM_PATHS_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
inline constexpr char kDirectorySeparator = '\\';
// Also accepted where a separator ends a directory, as the system accepts it.
inline constexpr char kOtherDirectorySeparator = '/';
inline constexpr char kPathListSeparator = ';';
inline constexpr char kProgramSuffix[] = ".exe";
inline constexpr char kCurrentDirectoryPrefix[] = ".\\";
// What separates the folders of a path when the system reads it.
inline constexpr char kPathSeparators[] = "\\/";
#else
inline constexpr char kDirectorySeparator = '/';
// Designers used to the Windows build type "out\"; it names the same folder.
inline constexpr char kOtherDirectorySeparator = '\\';
inline constexpr char kPathListSeparator = ':';
inline constexpr char kProgramSuffix[] = "";
inline constexpr char kCurrentDirectoryPrefix[] = "./";
inline constexpr char kPathSeparators[] = "/";
#endif

// `directory` ending in kDirectorySeparator, ready for a file name to be
// appended: a trailing kOtherDirectorySeparator is replaced by it, else one
// is appended unless it is there. (An empty text becomes the root.)
std::string WithDirectorySeparator(std::string directory);

// Where the file name of `path` starts: after its last kPathSeparators
// character, or 0.
size_t FileNameStart(std::string_view path);

}  // namespace platform

#endif  // BAKE_PLATFORM_PATHS_H_
