// FindProgram, the same on every system: beside the running program first,
// then along PATH, never in the current directory.
#include <cstdlib>

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/program_file.h"

namespace platform {

std::string FindProgram(const std::string& name) {
  // A name without an extension means the program file "<name>.exe" on Windows.
  const std::string file = name.find('.') == std::string::npos ? name + kProgramSuffix : name;
  std::string own = OwnDirectory();
  if (!own.empty() && IsProgramFile(own + file)) return own + file;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::string();
  std::string dirs(path);
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(kPathListSeparator, start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    // An empty entry would mean the current directory, which is never searched.
    if (!dir.empty()) {
      std::string candidate = WithDirectorySeparator(dir) + file;
      if (IsProgramFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::string();
}

}  // namespace platform
