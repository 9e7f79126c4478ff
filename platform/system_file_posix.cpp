// POSIX implementation of the plain file operations (see system_file.h).
#include "platform/system_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// The bits of a mode that say who may read, write and run the file.
constexpr mode_t kPermissionBits = 0777;
// A private file stays its owner's until it is given other bits; an ordinary
// one lets the umask decide, as for any file the user creates.
constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kOrdinaryFile = 0666;

}  // namespace

bool IsFileNotFound(int error) { return error == ENOENT; }

bool IsFileExisting(int error) { return error == EEXIST; }

bool IsLinkRefused(int error) { return error == ELOOP; }

bool IsLockHeld(int error) { return error == EWOULDBLOCK; }

int FileExistsError() { return EEXIST; }

int FileNotOpenError() { return EBADF; }

std::string ErrorText(int error) { return std::strerror(error); }

SystemFile::~SystemFile() { Close(); }

int SystemFile::OpenForReading(const std::string& path) {
  Close();
  // O_NONBLOCK keeps a named pipe without a writer from holding the run up;
  // it has no effect on reading regular files.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    return error;
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  fd_ = fd;
  return 0;
}

int SystemFile::Create(const std::string& path, Access access) {
  Close();
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  access == Access::kPrivate ? kPrivateFile : kOrdinaryFile);
  if (fd < 0) return errno;
  fd_ = fd;
  return 0;
}

int SystemFile::OpenForAppending(const std::string& path) {
  Close();
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kOrdinaryFile);
  if (fd < 0) return errno;
  fd_ = fd;
  return 0;
}

bool SystemFile::is_open() const { return fd_ >= 0; }

int SystemFile::Close() {
  if (fd_ < 0) return 0;
  int result = ::close(fd_);
  fd_ = -1;
  // The descriptor is gone even when close reports an error, so it is never retried.
  return result == 0 || errno == EINTR ? 0 : errno;
}

int SystemFile::Size(uint64_t* size) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return errno;
  *size = static_cast<uint64_t>(st.st_size);
  return 0;
}

int SystemFile::Permissions(FilePermissions* permissions) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return errno;
  *permissions = st.st_mode & kPermissionBits;
  return 0;
}

int SystemFile::ReadBlock(char* buffer, size_t capacity, size_t* read) {
  // The system may return fewer bytes than asked before the end; only a read
  // of 0 bytes means the end, so a short block is always the last one.
  size_t filled = 0;
  while (filled < capacity) {
    ssize_t n = ::read(fd_, buffer + filled, capacity - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  *read = filled;
  return 0;
}

int SystemFile::WriteAll(const char* data, size_t size) {
  if (fd_ < 0) return FileNotOpenError();
  while (size > 0) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

int SystemFile::ReadTimes(FileTimes* times) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return errno;
  times->access = st.st_atim;
  times->modification = st.st_mtim;
  return 0;
}

int SystemFile::WriteTimes(const FileTimes& times) {
  const timespec both[2] = {times.access, times.modification};
  return ::futimens(fd_, both) == 0 ? 0 : errno;
}

int SystemFile::SetPermissions(FilePermissions permissions) {
  return ::fchmod(fd_, static_cast<mode_t>(permissions) & kPermissionBits) == 0 ? 0 : errno;
}

int SystemFile::Sync() {
  while (::fsync(fd_) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int SystemFile::TryLock() {
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

bool SystemFile::IsAt(const std::string& path) const {
  struct stat mine;
  struct stat named;
  return ::fstat(fd_, &mine) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

int RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int MoveFileOver(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int MoveOutputOver(const std::string& from, const std::string& to) {
#ifdef RENAME_EXCHANGE
  // A rename over an existing file makes some file systems (ext4) start
  // writing the new file's data out within the rename, which costs about what
  // writing the file did. Swapping the two names and then removing the old
  // file under its new name also replaces the file in one step, without that.
  // A folder (or anything else) there is left to the plain rename, which
  // refuses it.
  struct stat there;
  if (::lstat(to.c_str(), &there) == 0 && (S_ISREG(there.st_mode) || S_ISLNK(there.st_mode)) &&
      ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    if (::unlink(from.c_str()) == 0) return 0;
    // What was swapped in cannot be removed (a folder that took the file's
    // place meanwhile): it is swapped back and the plain rename has its say.
    // Should that fail too, the new file is in place and the old one stays
    // under the temporary name.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) != 0) return 0;
  }
#endif
  // Also where names cannot be swapped (other file systems, other systems).
  return MoveFileOver(from, to);
}

int LinkFile(const std::string& from, const std::string& to) {
  // Without AT_SYMLINK_FOLLOW a link at `from` would be linked itself, never its target.
  return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0 ? 0 : errno;
}

bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace platform
