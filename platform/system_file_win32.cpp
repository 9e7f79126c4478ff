// Windows implementation of the plain file operations (see system_file.h):
// CreateFile, ReadFile, WriteFile, GetFileTime and SetFileTime, LockFileEx,
// CreateHardLink, DeleteFile and MoveFileEx, each failure reported with its
// GetLastError code (FormatMessage gives its text).
#include "platform/system_file.h"

#include <windows.h>

namespace platform {

namespace {

HANDLE AsHandle(void* handle) { return static_cast<HANDLE>(handle); }

int LastError() { return static_cast<int>(::GetLastError()); }

uint64_t Ticks(const FILETIME& time) {
  return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

FILETIME FileTime(uint64_t ticks) {
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return time;
}

// ReadFile and WriteFile take at most a DWORD's worth of bytes at a time.
DWORD Chunk(size_t size) {
  constexpr size_t kMaxChunk = 1u << 30;
  return static_cast<DWORD>(size < kMaxChunk ? size : kMaxChunk);
}

// Others may rename or delete a file this process has open: the table is
// replaced by name while its backup, another name of the same file, is read.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The error an open of a link reports, as the system reports a link it
// would not follow.
constexpr int kLinkRefused = ERROR_CANT_ACCESS_FILE;

bool HasAttribute(DWORD attributes, DWORD attribute) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

}  // namespace

bool IsFileNotFound(int error) { return error == ERROR_FILE_NOT_FOUND; }

bool IsFileExisting(int error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

bool IsLinkRefused(int error) { return error == kLinkRefused; }

bool IsLockHeld(int error) { return error == ERROR_LOCK_VIOLATION; }

int FileExistsError() { return ERROR_FILE_EXISTS; }

int FileNotOpenError() { return ERROR_INVALID_HANDLE; }

std::string ErrorText(int error) {
  char* text = nullptr;
  DWORD n = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
      reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = n > 0 && text != nullptr ? std::string(text, n) : std::string();
  if (text != nullptr) ::LocalFree(text);
  // The system's texts end in ".\r\n"; callers put the text into a sentence of their own.
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                             result.back() == ' ' || result.back() == '.')) {
    result.pop_back();
  }
  if (result.empty()) result = "system error " + std::to_string(error);
  return result;
}

SystemFile::~SystemFile() { Close(); }

// Opens an existing file (or, with OPEN_ALWAYS, a new one) with `access`,
// as itself: a reparse point is refused, never followed. Without
// FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened at all
// (ERROR_ACCESS_DENIED), so only files get through.
int SystemFile::OpenRefusingLinks(const std::string& path, unsigned long access,
                                  unsigned long disposition) {
  Close();
  HANDLE handle = ::CreateFileA(path.c_str(), access, kShareAll, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) {
    int error = LastError();
    ::CloseHandle(handle);
    return error;
  }
  if (HasAttribute(info.dwFileAttributes, FILE_ATTRIBUTE_REPARSE_POINT)) {
    ::CloseHandle(handle);
    return kLinkRefused;
  }
  handle_ = handle;
  return 0;
}

int SystemFile::OpenForReading(const std::string& path) {
  return OpenRefusingLinks(path, GENERIC_READ, OPEN_EXISTING);
}

int SystemFile::Create(const std::string& path, Access access) {
  Close();
  // CREATE_NEW fails on any existing name, a link included, and never
  // follows one. A file is private through the folder it is in: Windows
  // gives a new file the folder's inherited access, whichever `access`.
  (void)access;
  HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_WRITE | GENERIC_READ, kShareAll, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  handle_ = handle;
  return 0;
}

int SystemFile::OpenForAppending(const std::string& path) {
  // With append access alone every write lands at the file's end, as
  // O_APPEND makes it on POSIX.
  return OpenRefusingLinks(path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, OPEN_ALWAYS);
}

bool SystemFile::is_open() const { return handle_ != nullptr; }

int SystemFile::Close() {
  if (handle_ == nullptr) return 0;
  BOOL closed = ::CloseHandle(AsHandle(handle_));
  handle_ = nullptr;
  return closed ? 0 : LastError();
}

int SystemFile::Size(uint64_t* size) const {
  LARGE_INTEGER value;
  if (!::GetFileSizeEx(AsHandle(handle_), &value)) return LastError();
  *size = static_cast<uint64_t>(value.QuadPart);
  return 0;
}

int SystemFile::ReadBlock(char* buffer, size_t capacity, size_t* read) {
  // Only a read of 0 bytes means the end, so a short block is always the last one.
  size_t filled = 0;
  while (filled < capacity) {
    DWORD n = 0;
    if (!::ReadFile(AsHandle(handle_), buffer + filled, Chunk(capacity - filled), &n, nullptr)) {
      return LastError();
    }
    if (n == 0) break;
    filled += n;
  }
  *read = filled;
  return 0;
}

int SystemFile::WriteAll(const char* data, size_t size) {
  if (handle_ == nullptr) return FileNotOpenError();
  while (size > 0) {
    DWORD n = 0;
    if (!::WriteFile(AsHandle(handle_), data, Chunk(size), &n, nullptr)) return LastError();
    if (n == 0) return ERROR_WRITE_FAULT;
    data += n;
    size -= n;
  }
  return 0;
}

int SystemFile::ReadTimes(FileTimes* times) const {
  FILETIME creation, access, modification;
  if (!::GetFileTime(AsHandle(handle_), &creation, &access, &modification)) return LastError();
  times->creation = Ticks(creation);
  times->access = Ticks(access);
  times->modification = Ticks(modification);
  return 0;
}

int SystemFile::WriteTimes(const FileTimes& times) {
  const FILETIME creation = FileTime(times.creation);
  const FILETIME access = FileTime(times.access);
  const FILETIME modification = FileTime(times.modification);
  return ::SetFileTime(AsHandle(handle_), &creation, &access, &modification) ? 0 : LastError();
}

int SystemFile::Permissions(FilePermissions* permissions) const {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(AsHandle(handle_), &info)) return LastError();
  *permissions = info.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
  return 0;
}

int SystemFile::SetPermissions(FilePermissions permissions) {
  FILE_BASIC_INFO info;
  if (!::GetFileInformationByHandleEx(AsHandle(handle_), FileBasicInfo, &info, sizeof info)) {
    return LastError();
  }
  info.FileAttributes = (info.FileAttributes & ~DWORD{FILE_ATTRIBUTE_READONLY}) |
                        (permissions & FILE_ATTRIBUTE_READONLY);
  // Zero leaves the attributes as they are; a plain file without any has NORMAL.
  if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  // Zero times leave the times as they are.
  info.CreationTime.QuadPart = 0;
  info.LastAccessTime.QuadPart = 0;
  info.LastWriteTime.QuadPart = 0;
  info.ChangeTime.QuadPart = 0;
  return ::SetFileInformationByHandle(AsHandle(handle_), FileBasicInfo, &info, sizeof info)
             ? 0
             : LastError();
}

int SystemFile::Sync() { return ::FlushFileBuffers(AsHandle(handle_)) ? 0 : LastError(); }

int SystemFile::TryLock() {
  OVERLAPPED whole{};
  return ::LockFileEx(AsHandle(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                      MAXDWORD, MAXDWORD, &whole)
             ? 0
             : LastError();
}

bool SystemFile::IsAt(const std::string& path) const {
  BY_HANDLE_FILE_INFORMATION mine;
  if (!::GetFileInformationByHandle(AsHandle(handle_), &mine)) return false;
  HANDLE named = ::CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool same = ::GetFileInformationByHandle(named, &info) &&
                    info.dwVolumeSerialNumber == mine.dwVolumeSerialNumber &&
                    info.nFileIndexHigh == mine.nFileIndexHigh &&
                    info.nFileIndexLow == mine.nFileIndexLow;
  ::CloseHandle(named);
  return same;
}

int RemoveFile(const std::string& path) { return ::DeleteFileA(path.c_str()) ? 0 : LastError(); }

int MoveFileOver(const std::string& from, const std::string& to) {
  // While another program replaces or reads the same name (builders run side
  // by side in one folder each leave their registry file at one name), the
  // system refuses the move for a moment with "access denied" or a sharing
  // violation; the move is tried again for up to a second before that
  // refusal is taken as the answer.
  constexpr int kTries = 40;
  constexpr DWORD kPauseMilliseconds = 25;
  for (int attempt = 1;; ++attempt) {
    if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    const int error = LastError();
    const bool passing = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                         error == ERROR_LOCK_VIOLATION;
    if (!passing || attempt == kTries) return error;
    ::Sleep(kPauseMilliseconds);
  }
}

int MoveOutputOver(const std::string& from, const std::string& to) { return MoveFileOver(from, to); }

int LinkFile(const std::string& from, const std::string& to) {
  return ::CreateHardLinkA(to.c_str(), from.c_str(), nullptr) ? 0 : LastError();
}

bool IsLink(const std::string& path) {
  return HasAttribute(::GetFileAttributesA(path.c_str()), FILE_ATTRIBUTE_REPARSE_POINT);
}

// A folder's entries are in the file system's journal as soon as they change;
// Windows has no call that syncs a folder by itself.
void SyncFolder(const std::string&) {}

}  // namespace platform
