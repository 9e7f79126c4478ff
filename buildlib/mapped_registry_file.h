// CMappedFile: a registry file mapped read-only, with the error messages the
// builders' users know for each failing step. A missing file has none (the
// converter's failure has been reported already); for a file that exists but
// cannot be mapped, the caller reports error() as a counted error.
#ifndef BAKE_BUILDLIB_MAPPED_REGISTRY_FILE_H_
#define BAKE_BUILDLIB_MAPPED_REGISTRY_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/mapped_file.h"

namespace buildlib {

class CMappedFile {
 public:
  // 1 on success, 0 on failure (error() then tells why, or is empty).
  int Open(const std::string& path);
  // Why the last Open failed for a file that exists, e.g.
  // "CMappedFile::Open().\nToo large file to map.\n"; empty otherwise.
  const std::string& error() const { return error_; }
  // Releases the view; safe on a closed object.
  void Close() { file_.Close(); }

  const uint8_t* view() const { return file_.data(); }
  size_t size() const { return file_.size(); }

 private:
  platform::MappedFile file_;
  std::string error_;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_MAPPED_REGISTRY_FILE_H_
