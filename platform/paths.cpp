/*
 * Finds where a path's file name begins, and readies a directory so that a file name can be
 * appended.
 */
#include "platform/paths.h"

namespace platform {

size_t FileNameStart(std::string_view path) {
  const size_t separator = path.find_last_of(kPathSeparators);
  return separator == std::string_view::npos ? 0 : separator + 1;
}

std::string WithDirectorySeparator(std::string directory) {
  // On POSIX a typed "out\" becomes "out/", not "out\/".
  if (!directory.empty() && directory.back() == kOtherDirectorySeparator) directory.pop_back();
  if (directory.empty() || directory.back() != kDirectorySeparator) {
    directory.push_back(kDirectorySeparator);
  }
  return directory;
}

}  // namespace platform
