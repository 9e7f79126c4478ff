// The file operations tabscrub needs, as thin wrappers over the system.
//
// Every operation returns 0 on success or the system's error code (errno),
// which the caller puts into its message; nothing here reports or formats.
// `SystemFile` owns one open descriptor and closes it when it goes, so an error
// anywhere leaves no descriptor open and whatever was written stays on disk.
// Nothing here follows a symbolic link at the last step of a path: a table,
// its backup and the temporary file are only ever plain files of their own.
#ifndef BAKE_TABSCRUB_SYSTEM_FILE_H_
#define BAKE_TABSCRUB_SYSTEM_FILE_H_

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_times.h"

namespace tabscrub {

class SystemFile {
 public:
  SystemFile() = default;
  ~SystemFile();
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;

  // Opens an existing file for reading. A directory is refused (EISDIR): its
  // content cannot be read as bytes; so is a symbolic link (ELOOP). Never
  // waits for a writer on a pipe.
  int OpenForReading(const std::string& path);
  // Creates a new file at `path` for writing, readable and writable by its
  // owner only; fails with EEXIST when any entry, a link included, is there.
  int CreateExclusive(const std::string& path);
  // Closes the file; a write the system had deferred may fail only here.
  int Close();

  // The size in bytes and the permission bits (owner, group, others).
  int SizeAndPermissions(uint64_t* size, mode_t* permissions) const;
  // Reads up to `capacity` bytes into `buffer`; fewer only at the end of the file.
  int ReadBlock(char* buffer, size_t capacity, size_t* read);
  // Writes all `size` bytes, or fails.
  int WriteAll(const char* data, size_t size);
  int ReadTimes(platform::FileTimes* times) const;
  int WriteTimes(const platform::FileTimes& times);
  int SetPermissions(mode_t permissions);
  // Waits until everything written is on the disk itself.
  int Sync();
  // Takes the exclusive lock on the file without waiting (EWOULDBLOCK when a
  // live process holds it). The system drops the lock when its holder ends,
  // however it ends.
  int TryLock();
  // Whether `path` still names this very file.
  bool IsAt(const std::string& path) const;

 private:
  int fd_ = -1;
};

// Deletes a file (never a directory). ENOENT when there was none.
int DeleteFile(const std::string& path);
// Renames `from` to `to`, replacing whatever `to` names (never writing through it).
int MoveFile(const std::string& from, const std::string& to);
// Gives the file `from` the second name `to`, which must not exist yet.
int LinkFile(const std::string& from, const std::string& to);
bool IsSymbolicLink(const std::string& path);
// Makes the names created in and removed from `folder` durable; best effort.
void SyncFolder(const std::string& folder);

}  // namespace tabscrub

#endif  // BAKE_TABSCRUB_SYSTEM_FILE_H_
