// Waiting for a started POSIX child and reading how it ended, shared by the
// converter's run (process_posix.cpp) and bake's builder processes
// (child_process_posix.cpp).
#ifndef BAKE_PLATFORM_CHILD_WAIT_POSIX_H_
#define BAKE_PLATFORM_CHILD_WAIT_POSIX_H_

#include <cerrno>
#include <sys/types.h>
#include <sys/wait.h>

#include "platform/process.h"

namespace platform {

// Waits for `pid`, a signal arriving meanwhile aside. 0 with *status set, or
// the errno of a failed wait.
inline int WaitForChild(pid_t pid, int* status) {
  while (::waitpid(pid, status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// The outcome of a child that waitpid reported with `status`.
inline void ReadWaitStatus(int status, ProcessResult* result) {
  if (WIFEXITED(status)) {
    // posix_spawn reports a failed exec as exit status 127 of the child.
    result->outcome = ProcessResult::Outcome::kExited;
    result->exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result->outcome = ProcessResult::Outcome::kSignaled;
    result->signal = WTERMSIG(status);
  }
}

}  // namespace platform

#endif  // BAKE_PLATFORM_CHILD_WAIT_POSIX_H_
