// Windows implementation of ReadWholeFile and ReadSharedFile: CreateFile and
// ReadFile, the two differing only in what others may do with the file meanwhile.
#include "platform/whole_file.h"

#include <windows.h>

namespace platform {

namespace {

bool ReadFileSharedAs(const std::string& path, DWORD share, std::string* bytes, int* error) {
  // A directory cannot be opened without FILE_FLAG_BACKUP_SEMANTICS, so it is
  // refused here (ERROR_ACCESS_DENIED) rather than read.
  HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_READ, share, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                                nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    *error = static_cast<int>(::GetLastError());
    return false;
  }
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    *error = ERROR_BAD_DEVICE;
    return false;
  }
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(handle, &size)) {
    *error = static_cast<int>(::GetLastError());
    ::CloseHandle(handle);
    return false;
  }
  std::string text;
  // Sized once from the file's size, with a byte to spare for the read that
  // finds the end: a full buffer would grow (doubling, a copy of the whole
  // table) only to learn that nothing follows. A file that grows while it is
  // read is taken whole all the same.
  text.resize(static_cast<size_t>(size.QuadPart) + 1);
  size_t done = 0;
  while (true) {
    if (done == text.size()) text.resize(text.size() + 4096);
    size_t want = text.size() - done;
    DWORD n = 0;
    if (!::ReadFile(handle, text.data() + done,
                    static_cast<DWORD>(want < (1u << 30) ? want : (1u << 30)), &n, nullptr)) {
      *error = static_cast<int>(::GetLastError());
      ::CloseHandle(handle);
      return false;
    }
    if (n == 0) break;
    done += n;
  }
  ::CloseHandle(handle);
  text.resize(done);
  *bytes = std::move(text);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes, int* error) {
  return ReadFileSharedAs(path, FILE_SHARE_READ, bytes, error);
}

bool ReadSharedFile(const std::string& path, std::string* bytes, int* error) {
  // Read and write sharing: a spreadsheet that has the table open (and may
  // save it) does not stop the read.
  return ReadFileSharedAs(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, bytes,
                          error);
}

}  // namespace platform
