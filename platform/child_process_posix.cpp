// POSIX implementation of the child processes: posix_spawn with the child's
// folder and files set by its file actions, waitpid and kill.
#include "platform/child_process.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/argument_vector.h"
#include "platform/child_wait_posix.h"
#include "platform/stoppable_children.h"
#include "platform/whole_file.h"

extern char** environ;

namespace platform {

namespace {

// The parent's environment with `extra` added, as posix_spawn takes it; it
// owns the texts its pointers point into.
class ChildEnvironment {
 public:
  explicit ChildEnvironment(const std::vector<std::pair<std::string, std::string>>& extra) {
    for (const auto& [name, value] : extra) texts_.push_back(name + "=" + value);
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
      if (!Replaced(*entry, extra)) pointers_.push_back(*entry);
    }
    for (std::string& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }
  char* const* envp() { return pointers_.data(); }

 private:
  static bool Replaced(const char* entry,
                       const std::vector<std::pair<std::string, std::string>>& extra) {
    for (const auto& [name, value] : extra) {
      if (std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=') {
        return true;
      }
    }
    return false;
  }
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

}  // namespace

ChildProcess::~ChildProcess() {
  if (started()) Wait();
}

bool ChildProcess::started() const { return pid_ > 0; }

int ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                        const ChildSetup& setup) {
  if (started()) Wait();
  ArgumentVector argv(program, args);

  // The child opens its own files, so the parent holds nothing that another
  // child could inherit. The file actions run in order: the files are opened
  // (relative paths from the parent's folder) before the folder changes.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const int flags = O_WRONLY | O_CREAT | O_TRUNC;
  posix_spawn_file_actions_addopen(
      &actions, STDOUT_FILENO,
      setup.output_path.empty() ? "/dev/null" : setup.output_path.c_str(), flags, 0644);
  posix_spawn_file_actions_addopen(
      &actions, STDERR_FILENO, setup.error_path.empty() ? "/dev/null" : setup.error_path.c_str(),
      flags, 0644);
  if (!setup.working_directory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, setup.working_directory.c_str());
  }
  // A child to stop with its parent leads a process group of its own.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (setup.stop_with_parent) {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  // Output already buffered must not be duplicated into the child.
  std::fflush(nullptr);
  ChildEnvironment environment(setup.environment);
  pid_t pid = 0;
  const int rc =
      ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.argv(), environment.envp());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) return rc;
  pid_ = static_cast<int>(pid);
  stoppable_ = setup.stop_with_parent;
  if (stoppable_) AddStoppableChild(pid_);
  return 0;
}

ProcessResult ChildProcess::Wait() {
  ProcessResult result;
  if (!started()) {
    result.error = ECHILD;
    return result;
  }
  if (stoppable_) {
    // Waited for without reaping first: until it is forgotten, its group's
    // id must stay its own.
    siginfo_t info;
    while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    RemoveStoppableChild(pid_);
    stoppable_ = false;
  }
  int status = 0;
  result.error = WaitForChild(static_cast<pid_t>(pid_), &status);
  pid_ = -1;
  if (result.error == 0) ReadWaitStatus(status, &result);
  return result;
}

void ChildProcess::Kill() {
  if (started()) ::kill(stoppable_ ? -static_cast<pid_t>(pid_) : static_cast<pid_t>(pid_), SIGKILL);
}

int ChildProcess::RequestStop(StopRequest request) {
  if (!started()) return ESRCH;
  const int signal = request == StopRequest::kTerminate ? SIGTERM : SIGINT;
  return ::kill(static_cast<pid_t>(pid_), signal) == 0 ? 0 : errno;
}

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

void SleepMilliseconds(int milliseconds) {
  timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
