// Windows implementation of OutputFile: a temporary file created with
// CREATE_NEW and moved over the destination with MoveFileEx.
#include "platform/output_file.h"

#include <windows.h>

namespace platform {

// Asks the system for the message of `error`, letting FormatMessageA allocate the buffer, which
// LocalFree then releases. Trailing periods, spaces and line ends are cut, so a text ending in
// ".\r\n" loses all three characters. When the system has no text, error 5 yields "system error 5"
// instead.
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

bool OutputFile::Create(const std::string& path) {
  Abandon();
  path_ = path;
  error_ = 0;
  // CREATE_NEW makes the temporary name ours alone.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path_ = NextTemporaryPath();
    HANDLE handle = ::CreateFileA(temp_path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      handle_ = handle;
      return true;
    }
    error_ = static_cast<int>(::GetLastError());
    if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS) break;
  }
  temp_path_.clear();
  return false;
}

bool OutputFile::Write(const void* data, size_t size) {
  if (handle_ == nullptr) {
    if (error_ == 0) error_ = ERROR_INVALID_HANDLE;
    return false;
  }
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // Each call writes at most 1 GiB, so the count fits a DWORD; the n bytes written advance the
    // pointer until size reaches 0.
    constexpr size_t kMaxChunk = 1u << 30;  // WriteFile takes a DWORD count
    DWORD n = 0;
    if (!::WriteFile(static_cast<HANDLE>(handle_), p,
                     static_cast<DWORD>(size < kMaxChunk ? size : kMaxChunk), &n, nullptr)) {
      error_ = static_cast<int>(::GetLastError());
      Abandon();
      return false;
    }
    p += n;
    size -= n;
  }
  return true;
}

bool OutputFile::Commit() {
  if (handle_ == nullptr) {
    if (error_ == 0) error_ = ERROR_INVALID_HANDLE;
    return false;
  }
  HANDLE handle = static_cast<HANDLE>(handle_);
  // handle_ is cleared first so that a later Abandon does not close the handle again. A failed
  // close skips the move; either failure deletes the temporary file and leaves the destination
  // untouched.
  handle_ = nullptr;
  if (!::CloseHandle(handle) ||
      !::MoveFileExA(temp_path_.c_str(), path_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error_ = static_cast<int>(::GetLastError());
    ::DeleteFileA(temp_path_.c_str());
    temp_path_.clear();
    return false;
  }
  temp_path_.clear();
  return true;
}

void OutputFile::Abandon() {
  if (handle_ != nullptr) {
    ::CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
  }
  if (!temp_path_.empty()) {
    ::DeleteFileA(temp_path_.c_str());
    temp_path_.clear();
  }
}

}  // namespace platform
