// Windows implementation of the process services: CreateProcess without a
// console window, WaitForSingleObject, and the running program's own folder.
#include "platform/process.h"

#include <windows.h>

#include <cstdio>

#include "platform/command_line.h"
#include "platform/paths.h"
#include "platform/program_file.h"

namespace platform {

namespace {

// A handle closed when it goes.
struct OwnedHandle {
  HANDLE handle = INVALID_HANDLE_VALUE;
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE h) : handle(h) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
  bool valid() const { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
};

// A handle the child inherits: the null device, or an unnamed temporary file
// that goes away when the last handle to it is closed.
HANDLE InheritableFile(const char* path, DWORD access, DWORD disposition, DWORD flags) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return ::CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       &inherit, disposition, flags, nullptr);
}

HANDLE TemporaryErrorFile() {
  char directory[MAX_PATH + 1];
  char path[MAX_PATH + 1];
  DWORD n = ::GetTempPathA(sizeof directory, directory);
  if (n == 0 || n > MAX_PATH || ::GetTempFileNameA(directory, "bak", 0, path) == 0) {
    return INVALID_HANDLE_VALUE;
  }
  return InheritableFile(path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
}

}  // namespace

bool IsProgramFile(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

ProcessResult RunHidden(const std::string& program, const std::vector<std::string>& args,
                        std::string* error_output) {
  ProcessResult result;
  if (error_output != nullptr) error_output->clear();
  OwnedHandle input(InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING, 0));
  OwnedHandle output(InheritableFile("NUL", GENERIC_WRITE, OPEN_EXISTING, 0));
  // The child's standard error goes to a temporary file, read back once it
  // has ended (a pipe could fill up and stall it).
  OwnedHandle errors(error_output != nullptr ? TemporaryErrorFile()
                                             : InheritableFile("NUL", GENERIC_WRITE,
                                                               OPEN_EXISTING, 0));

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = input.handle;
  startup.hStdOutput = output.handle;
  startup.hStdError = errors.handle;

  // CreateProcess may write into the command line, so it gets its own copy.
  std::string command_line = CommandLine(program, args);
  PROCESS_INFORMATION process{};
  // Output already buffered must not appear after the child's.
  std::fflush(nullptr);
  // CREATE_NO_WINDOW: the converter is a console program, but no console
  // window may flash up while a builder runs it.
  if (!::CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process)) {
    result.outcome = ProcessResult::Outcome::kNotStarted;
    result.error = static_cast<int>(::GetLastError());
    return result;
  }
  OwnedHandle thread(process.hThread);
  OwnedHandle child(process.hProcess);
  DWORD exit_code = 0;
  if (::WaitForSingleObject(child.handle, INFINITE) != WAIT_OBJECT_0 ||
      !::GetExitCodeProcess(child.handle, &exit_code)) {
    result.outcome = ProcessResult::Outcome::kNotStarted;
    result.error = static_cast<int>(::GetLastError());
    return result;
  }
  if (error_output != nullptr && errors.valid() &&
      ::SetFilePointer(errors.handle, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER) {
    char buffer[kMaxErrorOutput];
    DWORD n = 0;
    if (::ReadFile(errors.handle, buffer, sizeof buffer, &n, nullptr)) {
      // The child wrote its text through the C run-time's text mode: each
      // CR LF is one line end.
      for (DWORD i = 0; i < n; ++i) {
        if (!(buffer[i] == '\r' && i + 1 < n && buffer[i + 1] == '\n')) error_output->push_back(buffer[i]);
      }
    }
  }
  result.outcome = ProcessResult::Outcome::kExited;
  result.exit_code = static_cast<int>(exit_code);
  return result;
}

int CurrentProcessId() { return static_cast<int>(::GetCurrentProcessId()); }

void MakeThisAHelperThread(HelperWork work) {
  const int priority = work == HelperWork::kWantedNext ? THREAD_PRIORITY_BELOW_NORMAL : THREAD_PRIORITY_LOWEST;
  ::SetThreadPriority(::GetCurrentThread(), priority);
}

std::string OwnDirectory() {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    DWORD n = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);  // the path was cut: try again with more room
  }
  // Empty when the path names no folder.
  return buffer.substr(0, FileNameStart(buffer));
}

}  // namespace platform
