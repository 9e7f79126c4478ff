// Windows implementation of the child processes: CreateProcessW with the
// child's folder and inherited file handles, WaitForSingleObject and
// TerminateProcess.
#include "platform/child_process.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <mutex>
#include <vector>

#include "platform/command_line.h"
#include "platform/stoppable_children.h"

namespace platform {

namespace {

// Children are created one at a time, each with its own inheritable
// handles, which the parent closes right after: a child created later never
// finds another child's files among the handles it inherits.
std::mutex creating;

// The text as the system's wide functions take it (paths are in the ANSI
// code page, as the rest of the platform layer names them).
std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// A handle the child inherits: a created (emptied) file, or the null device.
HANDLE InheritableFile(const std::string& path, bool for_writing) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const std::string name = path.empty() ? std::string("NUL") : path;
  return ::CreateFileA(name.c_str(), for_writing ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       for_writing && !path.empty() ? CREATE_ALWAYS : OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The name of an environment entry "NAME=value"; entries of the drives'
// current folders ("=C:=C:\\data") keep their leading "=" in the name.
std::wstring EntryName(const std::wstring& entry) {
  return entry.substr(0, entry.find(L'=', 1));
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towupper(x) == std::towupper(y);
         });
}

bool NameBefore(const std::wstring& a, const std::wstring& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](wchar_t x, wchar_t y) {
                                        return std::towupper(x) < std::towupper(y);
                                      });
}

// The parent's environment with `extra` added, as a block of "NAME=value"
// texts each ending in a zero and the block in one more, sorted by name
// without regard to case as the system keeps it. Empty when there is nothing
// to add: the child then takes the parent's own.
std::wstring EnvironmentBlock(const std::vector<std::pair<std::string, std::string>>& extra) {
  if (extra.empty()) return std::wstring();
  std::vector<std::wstring> entries;
  for (const auto& [name, value] : extra) entries.push_back(Wide(name) + L"=" + Wide(value));
  if (wchar_t* own = ::GetEnvironmentStringsW()) {
    for (const wchar_t* entry = own; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
      const std::wstring text(entry);
      const std::wstring name = EntryName(text);
      const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const auto& added) {
        return SameName(name, Wide(added.first));
      });
      if (!replaced) entries.push_back(text);
    }
    ::FreeEnvironmentStringsW(own);
  }
  std::stable_sort(entries.begin(), entries.end(), [](const std::wstring& a, const std::wstring& b) {
    return NameBefore(EntryName(a), EntryName(b));
  });
  std::wstring block;
  for (const std::wstring& entry : entries) {
    block += entry;
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

void CloseIfValid(HANDLE handle) {
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
}

}  // namespace

ChildProcess::~ChildProcess() {
  if (started()) Wait();
}

bool ChildProcess::started() const { return process_ != nullptr; }

int ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                        const ChildSetup& setup) {
  if (started()) Wait();
  std::lock_guard<std::mutex> lock(creating);
  HANDLE input = InheritableFile(std::string(), false);
  HANDLE output = InheritableFile(setup.output_path, true);
  HANDLE errors = InheritableFile(setup.error_path, true);
  if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE ||
      errors == INVALID_HANDLE_VALUE) {
    const int error = static_cast<int>(::GetLastError());
    CloseIfValid(input);
    CloseIfValid(output);
    CloseIfValid(errors);
    return error;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = errors;

  const std::wstring application = Wide(program);
  // CreateProcessW may write into the command line: it gets its own copy.
  std::wstring command_line = Wide(CommandLine(program, args));
  const std::wstring folder = Wide(setup.working_directory);
  std::wstring environment = EnvironmentBlock(setup.environment);
  PROCESS_INFORMATION process{};
  // Output already buffered must not appear after the child's.
  std::fflush(nullptr);
  const BOOL created = ::CreateProcessW(
      application.c_str(), command_line.data(), nullptr, nullptr, TRUE,
      // A child to stop with its parent joins the job before it runs a
      // single instruction, so all it starts is in the job too.
      CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | (setup.stop_with_parent ? CREATE_SUSPENDED : 0),
      environment.empty() ? nullptr : environment.data(), folder.empty() ? nullptr : folder.c_str(),
      &startup, &process);
  const int error = created ? 0 : static_cast<int>(::GetLastError());
  CloseIfValid(input);
  CloseIfValid(output);
  CloseIfValid(errors);
  if (!created) return error;
  if (setup.stop_with_parent) {
    AddStoppableChild(process.hProcess);
    ::ResumeThread(process.hThread);
  }
  ::CloseHandle(process.hThread);
  process_ = process.hProcess;
  return 0;
}

ProcessResult ChildProcess::Wait() {
  ProcessResult result;
  if (!started()) {
    result.error = ERROR_INVALID_HANDLE;
    return result;
  }
  HANDLE process = static_cast<HANDLE>(process_);
  DWORD exit_code = 0;
  if (::WaitForSingleObject(process, INFINITE) != WAIT_OBJECT_0 ||
      !::GetExitCodeProcess(process, &exit_code)) {
    result.error = static_cast<int>(::GetLastError());
  } else {
    result.outcome = ProcessResult::Outcome::kExited;
    result.exit_code = static_cast<int>(exit_code);
  }
  ::CloseHandle(process);
  process_ = nullptr;
  return result;
}

void ChildProcess::Kill() {
  if (started()) ::TerminateProcess(static_cast<HANDLE>(process_), 1);
}

int ChildProcess::RequestStop(StopRequest) { return ERROR_NOT_SUPPORTED; }

bool StandardOutputIsTerminal() {
  // A console that cannot take the terminal sequences that rewrite a line
  // (consoles before Windows 10) counts as none.
  HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (::GetConsoleMode(output, &mode) == 0) return false;
#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         ::SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void SleepMilliseconds(int milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace platform
