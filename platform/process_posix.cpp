// POSIX implementation of the process services: posix_spawn and waitpid.
#include "platform/process.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/argument_vector.h"
#include "platform/child_wait_posix.h"
#include "platform/paths.h"
#include "platform/program_file.h"

extern char** environ;

namespace platform {

namespace {
// A helper thread's nice value: a third of the main thread's share of a core
// when both want it (a tenth for work wanted later).
constexpr int kHelperNice = 5;
constexpr int kLaterHelperNice = 10;
}  // namespace

bool IsProgramFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

ProcessResult RunHidden(const std::string& program, const std::vector<std::string>& args,
                        std::string* error_output) {
  ProcessResult result;
  if (error_output != nullptr) error_output->clear();
  // The child's standard error goes to an unnamed temporary file, read back
  // once it has ended (a pipe could fill up and stall it).
  std::FILE* error_file = error_output != nullptr ? std::tmpfile() : nullptr;
  ArgumentVector argv(program, args);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (error_file != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, fileno(error_file), STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }

  // Output already buffered must not be duplicated into the child.
  std::fflush(nullptr);
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.argv(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  int wait_error = 0;
  if (rc == 0) wait_error = WaitForChild(pid, &status);
  if (error_file != nullptr) {
    std::rewind(error_file);
    char buffer[kMaxErrorOutput];
    size_t n = std::fread(buffer, 1, sizeof buffer, error_file);
    error_output->assign(buffer, n);
    std::fclose(error_file);
  }
  if (rc != 0 || wait_error != 0) {
    result.outcome = ProcessResult::Outcome::kNotStarted;
    result.error = rc != 0 ? rc : wait_error;
    return result;
  }
  ReadWaitStatus(status, &result);
  return result;
}

int CurrentProcessId() { return static_cast<int>(::getpid()); }

void MakeThisAHelperThread(HelperWork work) {
#ifdef __linux__
  // Linux gives each thread a nice value of its own; raising it needs no right.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)),
                work == HelperWork::kWantedNext ? kHelperNice : kLaterHelperNice);
#else
  (void)work;
#endif
}

std::string OwnDirectory() {
  std::string buffer(PATH_MAX, '\0');
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return std::string();
  buffer.resize(static_cast<size_t>(n));
  // Empty when the path names no folder.
  return buffer.substr(0, FileNameStart(buffer));
}

}  // namespace platform
