// Plain file operations that report the system's own error code: tabscrub's
// reading, writing, linking, renaming and deleting, a file's time stamps and
// permissions, and the database's temporary file.
//
// Every operation returns 0 on success or the system's error code (errno on
// POSIX, GetLastError on Windows), which the caller puts into its message;
// nothing here reports or formats. `SystemFile` owns one open file and closes
// it when it goes, so an error anywhere leaves no file open and whatever was
// written stays on disk. Nothing here follows a link at the last step of a
// path (a symbolic link on POSIX, any reparse point on Windows): a table, its
// backup and a temporary file are only ever plain files of their own.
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

// Who may do what with a file, as the system keeps it: the permission bits
// (owner, group, others) on POSIX; on Windows the read-only attribute, the
// only one of its kind a plain file carries.
using FilePermissions = uint32_t;

// True when `error` says that the named file does not exist.
bool IsFileNotFound(int error);
// True when `error` says that a file of that name exists already.
bool IsFileExisting(int error);
// True when `error` says that an open was refused because the name is a link.
bool IsLinkRefused(int error);
// True when `error` says that another open file holds the lock TryLock wanted.
bool IsLockHeld(int error);
// The code for an operation on a SystemFile that is not open (EBADF, or
// ERROR_INVALID_HANDLE on Windows).
int FileNotOpenError();
// The code for a file that exists already (EEXIST, or ERROR_FILE_EXISTS on Windows).
int FileExistsError();

// The system's description of an error code that this layer reported (errno,
// or GetLastError on Windows), as one sentence without a final full stop.
std::string ErrorText(int error);

class SystemFile {
 public:
  SystemFile() = default;
  ~SystemFile();
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;

  // Opens an existing file for reading; others may read, rename or delete it
  // meanwhile. A directory is refused (its content cannot be read as bytes),
  // and so is a link (IsLinkRefused). Never waits for a writer on a pipe.
  int OpenForReading(const std::string& path);
  // Who may use a file that Create makes: everybody the system's defaults
  // allow, or its owner alone.
  enum class Access { kOrdinary, kPrivate };
  // Creates a new file at `path` for writing; fails (IsFileExisting) when any
  // entry, a link included, is there, so that the new file is this process's
  // alone. Others may rename or delete it while it is open.
  int Create(const std::string& path, Access access = Access::kOrdinary);
  // Opens `path` for appending, creating it when there is none: every write
  // goes to the file's end at the moment it is made, also when another
  // process appends to the same file, so a line written in one WriteAll is
  // never split by another writer's. A link is refused (IsLinkRefused).
  int OpenForAppending(const std::string& path);
  bool is_open() const;
  // Closes the file; a write the system had deferred may fail only here.
  int Close();

  int Size(uint64_t* size) const;
  int Permissions(FilePermissions* permissions) const;
  // Reads up to `capacity` bytes into `buffer`; fewer only at the end of the file.
  int ReadBlock(char* buffer, size_t capacity, size_t* read);
  // Writes all `size` bytes, or fails (also when no file is open).
  int WriteAll(const char* data, size_t size);
  int ReadTimes(FileTimes* times) const;
  int WriteTimes(const FileTimes& times);
  int SetPermissions(FilePermissions permissions);
  // Waits until everything written is on the disk itself.
  int Sync();
  // Takes the exclusive lock on the file without waiting (IsLockHeld when a
  // live process holds it). The system drops the lock when its holder ends,
  // however it ends.
  int TryLock();
  // Whether `path` still names this very file.
  bool IsAt(const std::string& path) const;

 private:
#ifdef _WIN32
  int OpenRefusingLinks(const std::string& path, unsigned long access, unsigned long disposition);
  void* handle_ = nullptr;  // a HANDLE; null when closed
#else
  int fd_ = -1;
#endif
};

// Deletes a file (never a directory); IsFileNotFound(result) when there was none.
int RemoveFile(const std::string& path);
// Renames `from` to `to`, replacing a file there in one step (never writing
// through it).
int MoveFileOver(const std::string& from, const std::string& to);
// MoveFileOver for a file made afresh by every run (a database, the registry
// file), which is never synced: the same one step, without making the file
// system write the new file out at once, as some do when a rename replaces a
// file. A crash soon after may then lose the new file's bytes as well as the
// old ones; the next run makes them again.
int MoveOutputOver(const std::string& from, const std::string& to);
// Gives the file `from` the second name `to`, which must not exist yet.
int LinkFile(const std::string& from, const std::string& to);
// Whether `path` names a link (a symbolic link, or a reparse point on Windows).
bool IsLink(const std::string& path);
// Makes the names created in and removed from `folder` durable; best effort.
void SyncFolder(const std::string& folder);

}  // namespace platform

#endif  // BAKE_PLATFORM_SYSTEM_FILE_H_
