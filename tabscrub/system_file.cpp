#include "tabscrub/system_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tabscrub {
namespace {

// The bits of a mode that say who may read, write and run the file.
constexpr mode_t kPermissionBits = 0777;
// A temporary file stays private to its owner until it takes the table's bits.
constexpr mode_t kPrivateFile = 0600;

}  // namespace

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

int SystemFile::CreateExclusive(const std::string& path) {
  Close();
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  kPrivateFile);
  if (fd < 0) return errno;
  fd_ = fd;
  return 0;
}

int SystemFile::Close() {
  if (fd_ < 0) return 0;
  int result = ::close(fd_);
  fd_ = -1;
  // The descriptor is gone even when close reports an error, so it is never retried.
  return result == 0 || errno == EINTR ? 0 : errno;
}

int SystemFile::SizeAndPermissions(uint64_t* size, mode_t* permissions) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return errno;
  *size = static_cast<uint64_t>(st.st_size);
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

int SystemFile::ReadTimes(platform::FileTimes* times) const {
  return platform::ReadFileTimes(fd_, times) ? 0 : errno;
}

int SystemFile::WriteTimes(const platform::FileTimes& times) {
  return platform::WriteFileTimes(fd_, times) ? 0 : errno;
}

int SystemFile::SetPermissions(mode_t permissions) {
  return ::fchmod(fd_, permissions & kPermissionBits) == 0 ? 0 : errno;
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

int DeleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int MoveFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int LinkFile(const std::string& from, const std::string& to) {
  // Without AT_SYMLINK_FOLLOW a link at `from` would be linked itself, never its target.
  return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0 ? 0 : errno;
}

bool IsSymbolicLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace tabscrub
