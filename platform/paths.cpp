#include "platform/paths.h"

namespace platform {

bool IsDirectorySeparator(char c) { return c == kDirectorySeparator || c == kOtherDirectorySeparator; }

std::string WithDirectorySeparator(std::string directory) {
  if (!directory.empty() && directory.back() == kOtherDirectorySeparator) directory.pop_back();
  if (directory.empty() || directory.back() != kDirectorySeparator) {
    directory.push_back(kDirectorySeparator);
  }
  return directory;
}

}  // namespace platform
