// Plain file operations that report the system's own error code: tabscrub's
// reading, writing, renaming and deleting, and a file's time stamps.
//
// Every operation returns 0 on success or the system's error code (errno on
// POSIX, GetLastError on Windows), which the caller puts into its message;
// nothing here reports or formats. `SystemFile` owns one open file and closes
// it when it goes, so an error anywhere leaves no file open and whatever was
// written stays on disk.
#ifndef BAKE_PLATFORM_SYSTEM_FILE_H_
#define BAKE_PLATFORM_SYSTEM_FILE_H_

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// A file's time stamps. Windows keeps and restores all three; POSIX file
// systems offer no way to set a creation time, so there only the last access
// and the last modification are kept.
#ifdef _WIN32
struct FileTimes {
  // In 100-nanosecond ticks since 1601-01-01 (the system's FILETIME).
  uint64_t creation = 0;
  uint64_t access = 0;
  uint64_t modification = 0;
};
#else
struct FileTimes {
  timespec access{};
  timespec modification{};
};
#endif

// True when `error` says that the named file does not exist.
bool IsFileNotFound(int error);
// True when `error` says that a file of that name exists already.
bool IsFileExisting(int error);
// The code for an operation on a SystemFile that is not open (EBADF, or
// ERROR_INVALID_HANDLE on Windows).
int FileNotOpenError();

// The system's description of an error code that this layer reported (errno,
// or GetLastError on Windows), as one sentence without a final full stop.
std::string ErrorText(int error);

class SystemFile {
 public:
  SystemFile() = default;
  ~SystemFile();
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;

  // Opens an existing file for reading, shared for reading only. A directory
  // is refused: its content cannot be read as bytes. Never waits for a writer
  // on a pipe.
  int OpenForReading(const std::string& path);
  // What Create does with a file that is already at the path: replace it, or
  // fail (IsFileExisting), so that the new file is this process's alone.
  enum class Existing { kReplace, kFail };
  // Creates `path` for writing; the new file gets the ordinary permissions
  // (attributes) for new files.
  int Create(const std::string& path, Existing existing = Existing::kReplace);
  bool is_open() const;
  // Closes the file; a write the system had deferred may fail only here.
  int Close();

  int Size(uint64_t* size) const;
  // Reads up to `capacity` bytes into `buffer`; fewer only at the end of the file.
  int ReadBlock(char* buffer, size_t capacity, size_t* read);
  // Writes all `size` bytes, or fails (also when no file is open).
  int WriteAll(const char* data, size_t size);
  int ReadTimes(FileTimes* times) const;
  int WriteTimes(const FileTimes& times);

 private:
#ifdef _WIN32
  void* handle_ = nullptr;  // a HANDLE; null when closed
#else
  int fd_ = -1;
#endif
};

// Deletes a file (never a directory); IsFileNotFound(result) when there was none.
int RemoveFile(const std::string& path);
// Renames `from` to `to`; fails when `to` exists on Windows.
int RenameFile(const std::string& from, const std::string& to);
// Renames `from` to `to`, replacing a file there in one step.
int MoveFileOver(const std::string& from, const std::string& to);

}  // namespace platform

#endif  // BAKE_PLATFORM_SYSTEM_FILE_H_
