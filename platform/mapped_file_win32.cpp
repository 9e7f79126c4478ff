// Windows implementation of MappedFile: CreateFile, CreateFileMapping and
// MapViewOfFile. Read-only mappings open the file the way the volume suits
// best (unbuffered when the page size is a whole multiple of the volume's
// sector size, else for random access); private copies are copy-on-write
// views, so the file on disk never changes.
#include "platform/mapped_file.h"

#include <windows.h>


namespace platform {

namespace {

// The sector size of the volume that holds `path`: the drive named by a path
// of the form "X:\...", else the current directory's. 0xFFFFFFFF when the
// system cannot tell.
DWORD SectorSize(const std::string& path) {
  DWORD sectors_per_cluster = 0, bytes_per_sector = 0, free_clusters = 0, clusters = 0;
  bool has_root = path.size() >= 3 && IsCharAlphaA(path[0]) && path[1] == ':' && path[2] == '\\';
  std::string root = has_root ? path.substr(0, 3) : std::string();
  if (!::GetDiskFreeSpaceA(has_root ? root.c_str() : nullptr, &sectors_per_cluster,
                           &bytes_per_sector, &free_clusters, &clusters)) {
    return 0xFFFFFFFFu;
  }
  return bytes_per_sector;
}

DWORD ReadOnlyOpenFlags(const std::string& path) {
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  DWORD sector = SectorSize(path);
  bool unbuffered = sector != 0 && info.dwPageSize >= sector && info.dwPageSize % sector == 0;
  return FILE_ATTRIBUTE_NORMAL | (unbuffered ? FILE_FLAG_NO_BUFFERING : FILE_FLAG_RANDOM_ACCESS);
}

// Closes a handle when it goes; the view keeps the mapping alive by itself.
struct HandleCloser {
  HANDLE handle;
  ~HandleCloser() {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
};

}  // namespace

MappedFile::Status MappedFile::Open(const std::string& path, Mode mode) {
  Close();
  error_ = 0;
  const bool read_only = mode == Mode::kReadOnly;
  // A copy-on-write view needs only read access to the file; the file is
  // shared for reading only while it is opened, so a writer cannot change it
  // under the mapping being made.
  HandleCloser file{::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING,
                                  read_only ? ReadOnlyOpenFlags(path) : FILE_ATTRIBUTE_NORMAL,
                                  nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) {
    error_ = static_cast<int>(::GetLastError());
    return Status::kOpenFailed;
  }
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(file.handle, &size)) {
    error_ = static_cast<int>(::GetLastError());
    return Status::kSizeFailed;
  }
  if (static_cast<uint64_t>(size.QuadPart) > kMaxSize) {
    error_ = ERROR_FILE_TOO_LARGE;
    return Status::kTooLarge;
  }
  // The system refuses to map an empty file (ERROR_FILE_INVALID).
  HandleCloser mapping{::CreateFileMappingA(file.handle, nullptr,
                                            read_only ? PAGE_READONLY : PAGE_WRITECOPY, 0, 0,
                                            nullptr)};
  if (mapping.handle == nullptr) {
    error_ = static_cast<int>(::GetLastError());
    return Status::kMappingFailed;
  }
  void* view = ::MapViewOfFile(mapping.handle, read_only ? FILE_MAP_READ : FILE_MAP_COPY, 0, 0, 0);
  if (view == nullptr) {
    error_ = static_cast<int>(::GetLastError());
    return Status::kMappingFailed;
  }
  data_ = static_cast<uint8_t*>(view);
  size_ = static_cast<size_t>(size.QuadPart);
  return Status::kOk;
}

void MappedFile::Close() {
  if (data_ != nullptr) {
    ::UnmapViewOfFile(data_);
    data_ = nullptr;
  }
  size_ = 0;
}

}  // namespace platform
