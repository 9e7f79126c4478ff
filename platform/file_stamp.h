// What a file is, seen from outside: whether it is a plain file, its size and
// the time of its last change, to the finest tick the system keeps.
//
// bake watches a data folder and reads each table while a spreadsheet may be
// saving it; both compare stamps. The standard library's time stamps are whole
// seconds on Windows, where a save of the same size within the second of the
// last look went unseen; the system's own times are 100-nanosecond ticks there
// (nanoseconds on POSIX).
#ifndef BAKE_PLATFORM_FILE_STAMP_H_
#define BAKE_PLATFORM_FILE_STAMP_H_

#include <cstdint>
#include <string>

namespace platform {

struct FileStamp {
  bool exists = false;     // a plain file (a link is followed) is there
  uint64_t size = 0;
  int64_t modified = 0;    // in the system's ticks: nanoseconds, or 100 ns on Windows
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the plain file at `path`; `exists` false when there is none
// (a folder, a device or nothing at all) or it cannot be looked at.
FileStamp StampOfFile(const std::string& path);

}  // namespace platform

#endif  // BAKE_PLATFORM_FILE_STAMP_H_
