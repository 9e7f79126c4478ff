// The Windows half of the test helpers: temporary directories under the
// system's temporary folder, and programs run with CreateProcess, their
// standard output and standard error caught in temporary files.
#include "tests/support/test_support.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/command_line.h"

namespace testsupport {

namespace {

// Sets or clears the read-only attribute alone, keeping the others (a folder
// stays a folder).
void SetReadOnly(const std::string& path, bool read_only) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  ::SetFileAttributesA(path.c_str(), read_only ? attributes | FILE_ATTRIBUTE_READONLY
                                               : attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
}

std::atomic<unsigned> dir_counter{0};

std::string TempFolder() {
  char buffer[MAX_PATH + 1];
  DWORD n = ::GetTempPathA(sizeof buffer, buffer);
  if (n == 0 || n > MAX_PATH) throw std::runtime_error("GetTempPath failed");
  return std::string(buffer, n);
}

// An inheritable handle to a file the child writes and the test reads back.
HANDLE CaptureFile(const std::string& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

std::string WithLineFeeds(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

bool SameName(const std::string& entry, const std::string& key) {
  return entry.size() >= key.size() &&
         std::equal(key.begin(), key.end(), entry.begin(),
                    [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) ==
                                                std::toupper(static_cast<unsigned char>(b)); });
}

// The current environment with `extra_env` added, as CreateProcess takes it:
// "NAME=value" entries, each ended by a zero byte, and one more zero byte.
std::string EnvironmentBlock(const std::vector<std::string>& extra_env) {
  std::vector<std::string> entries;
  char* strings = ::GetEnvironmentStringsA();
  for (const char* e = strings; e != nullptr && *e; e += std::strlen(e) + 1) entries.emplace_back(e);
  if (strings != nullptr) ::FreeEnvironmentStringsA(strings);
  for (const std::string& e : extra_env) {
    // Names are compared without regard to case, as the system does.
    std::string key = e.substr(0, e.find('=') + 1);
    std::erase_if(entries, [&](const std::string& x) { return SameName(x, key); });
    entries.push_back(e);
  }
  std::string block;
  for (const std::string& e : entries) block.append(e).push_back('\0');
  block.push_back('\0');
  return block;
}

}  // namespace

TempDir::TempDir() {
  const std::string base = TempFolder();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string candidate = base + "baketest-" + std::to_string(::GetCurrentProcessId()) + "-" +
                            std::to_string(dir_counter.fetch_add(1));
    if (::CreateDirectoryA(candidate.c_str(), nullptr)) {
      path_ = candidate;
      return;
    }
    if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw std::runtime_error("CreateDirectory failed");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only files behind, which Windows will not delete.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    ::SetFileAttributesA(it->path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  std::filesystem::remove_all(path_, ec);
}

std::string NativePath(const std::string& path) {
  if (path.empty() || path[0] != '/') return path;
  // Wine shows the build machine's root directory as drive Z:.
  std::string native = "Z:" + path;
  std::replace(native.begin(), native.end(), '/', '\\');
  return native;
}

void SetEnvironment(const std::string& name, const std::string& value) {
  // Through the C run-time, so that getenv sees the new value too.
  ::_putenv_s(name.c_str(), value.c_str());
}

bool PermissionsApply() { return false; }

int FailureCode(Failure failure) {
  switch (failure) {
    case Failure::kNoSuchFile:
      return ERROR_FILE_NOT_FOUND;
    case Failure::kNoSuchFolder:
      return ERROR_PATH_NOT_FOUND;
    case Failure::kIsDirectory:
      return ERROR_ACCESS_DENIED;
  }
  return 0;
}

void MakeReadOnly(const std::string& path) { SetReadOnly(path, true); }

void MakeWritable(const std::string& path) { SetReadOnly(path, false); }

void MakeExecutable(const std::string& /*path*/) {}

RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const std::string& cwd, const std::vector<std::string>& extra_env) {
  RunResult result;
  TempDir capture;
  const std::string out_path = capture.File("out");
  const std::string err_path = capture.File("err");
  HANDLE out = CaptureFile(out_path);
  HANDLE err = CaptureFile(err_path);
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE in = ::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            OPEN_EXISTING, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE || in == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot create the capture files");
  }

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  std::string command_line = platform::CommandLine(program, args);
  std::string environment = EnvironmentBlock(extra_env);
  const std::string native_cwd = NativePath(cwd);
  PROCESS_INFORMATION process{};
  BOOL started = ::CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                                  environment.data(), native_cwd.c_str(), &startup, &process);
  ::CloseHandle(in);
  ::CloseHandle(out);
  ::CloseHandle(err);
  if (!started) {
    // As a shell reports a program it cannot run.
    result.exit_status = 127;
    return result;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  if (code <= 255) {
    result.exit_status = static_cast<int>(code);
  } else if (code >= 0xFFFFFF01u) {
    result.exit_status = static_cast<int>(code & 0xFF);
  } else {
    result.signaled = true;
    result.exit_status = static_cast<int>(code);
  }
  result.out = WithLineFeeds(ReadFile(out_path));
  result.err = WithLineFeeds(ReadFile(err_path));
  return result;
}

}  // namespace testsupport
