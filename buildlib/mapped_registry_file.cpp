/*
 * Maps a registry file read-only through platform::MappedFile and turns each failing step into the
 * message error() returns.
 */
#include "buildlib/mapped_registry_file.h"

namespace buildlib {

int CMappedFile::Open(const std::string& path) {
  using Status = platform::MappedFile::Status;
  error_.clear();
  switch (file_.Open(path, platform::MappedFile::Mode::kReadOnly)) {
    case Status::kOk:
      return 1;
    case Status::kOpenFailed:
      // error_ stays empty, as cleared above; only failures after the file opened set a message.
      return 0;
    case Status::kSizeFailed:
      error_ = "CMappedFile::Open().\nUnable to determine file size.\n";
      return 0;
    case Status::kTooLarge:
      error_ = "CMappedFile::Open().\nToo large file to map.\n";
      return 0;
    case Status::kMappingFailed:
      error_ = "CMappedFile::Open().\nUnable to create file mapping.\n";
      return 0;
  }
  return 0;
}

}  // namespace buildlib
