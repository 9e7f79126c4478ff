// Test helper: runs a program and kills it just before it makes its Nth call
// of one kind of system call, so that a test can look at what a run killed at
// exactly that point leaves on disk.
//
//   tabscrub_kill_point_run CALL N -- PROGRAM ARGS...
//
// CALL is one of the kinds in kCalls ("write" counts only writes to
// descriptors above standard error, i.e. to files the program opened). The
// program is traced through the system's debugging interface and receives
// SIGKILL at the entry of that call, before the call has any effect.
// Exit status: 124 when the program was killed there; the program's own
// status (128 + signal when a signal ended it) when it ended before; 125 when
// the run could not be set up (tracing not allowed here, unknown CALL).
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr int kKilledAtPoint = 124;
constexpr int kSetupFailed = 125;
constexpr long kNoCall = -1;
// The first descriptor a program opens itself.
constexpr unsigned long long kFirstOwnDescriptor = 3;

struct CallKind {
  std::string_view name;
  std::array<long, 3> numbers;  // kNoCall where there is no such call (here)
};

#ifndef SYS_rename
#define SYS_rename kNoCall
#endif
#ifndef SYS_link
#define SYS_link kNoCall
#endif
#ifndef SYS_unlink
#define SYS_unlink kNoCall
#endif

const CallKind kCalls[] = {
    {"write", {SYS_write, kNoCall, kNoCall}},
    {"fsync", {SYS_fsync, SYS_fdatasync, kNoCall}},
    {"rename", {SYS_rename, SYS_renameat, SYS_renameat2}},
    {"link", {SYS_link, SYS_linkat, kNoCall}},
    {"unlink", {SYS_unlink, SYS_unlinkat, kNoCall}},
};

int Fail(const char* what) {
  std::fprintf(stderr, "tabscrub_kill_point_run: %s: %s\n", what, std::strerror(errno));
  return kSetupFailed;
}

bool Counts(const CallKind& kind, const __ptrace_syscall_info& info) {
  for (long number : kind.numbers) {
    if (number == kNoCall || info.entry.nr != static_cast<unsigned long long>(number)) continue;
    return kind.name != "write" || info.entry.args[0] >= kFirstOwnDescriptor;
  }
  return false;
}

int StatusOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: tabscrub_kill_point_run CALL N -- PROGRAM ARGS...\n");
    return kSetupFailed;
  }
  const CallKind* kind = nullptr;
  for (const CallKind& k : kCalls) {
    if (k.name == argv[1]) kind = &k;
  }
  const long wanted = std::strtol(argv[2], nullptr, 10);
  if (kind == nullptr || wanted < 1) {
    std::fprintf(stderr, "tabscrub_kill_point_run: unknown call or count\n");
    return kSetupFailed;
  }

  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return Fail("fork");
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(Fail("PTRACE_TRACEME"));
    ::raise(SIGSTOP);  // lets the tracer set its options before the program starts
    ::execv(argv[4], argv + 4);
    _exit(Fail("execv"));
  }

  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return StatusOf(status);
  if (::ptrace(PTRACE_SETOPTIONS, child, nullptr,
               PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL) != 0) {
    return Fail("PTRACE_SETOPTIONS");
  }
  long seen = 0;
  int deliver = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, deliver) != 0) return Fail("PTRACE_SYSCALL");
    if (::waitpid(child, &status, 0) != child) return Fail("waitpid");
    if (!WIFSTOPPED(status)) return StatusOf(status);
    deliver = 0;
    const int stop = WSTOPSIG(status);
    if (stop == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info info{};
      if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0) {
        return Fail("PTRACE_GET_SYSCALL_INFO");
      }
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY && Counts(*kind, info) && ++seen == wanted) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return kKilledAtPoint;
      }
    } else if (stop != SIGTRAP) {
      deliver = stop;  // an ordinary signal goes on to the program
    }
  }
}
