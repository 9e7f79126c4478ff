// POSIX stop requests: sigaction handlers that note the request and kill the
// process groups of the stoppable children, which they find in a fixed
// table of atomic slots (no lock, no allocation: safe in a handler).
#include "platform/stop_request.h"

#include <signal.h>

#include <atomic>
#include <cerrno>

#include "platform/stoppable_children.h"

namespace platform {

namespace {

std::atomic<int> requested{static_cast<int>(StopRequest::kNone)};

// More than bake ever runs at once (--jobs is at most 256).
constexpr int kSlots = 512;
std::atomic<int> children[kSlots];

void KillGroup(int pid) {
  const int saved = errno;
  ::kill(-static_cast<pid_t>(pid), SIGKILL);
  errno = saved;
}

extern "C" void OnStopSignal(int signal) {
  const int request = static_cast<int>(signal == SIGTERM ? StopRequest::kTerminate
                                                         : StopRequest::kInterrupt);
  int none = static_cast<int>(StopRequest::kNone);
  requested.compare_exchange_strong(none, request);
  StopStoppableChildren();
}

}  // namespace

void CatchStopRequests() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Calls in progress go on; the program asks for the request where it waits.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

StopRequest StopRequested() { return static_cast<StopRequest>(requested.load()); }

void AddStoppableChild(int pid) {
  for (std::atomic<int>& slot : children) {
    int free = 0;
    if (slot.compare_exchange_strong(free, pid)) break;
  }
  // A request that came while the child was being started found no slot yet.
  if (StopRequested() != StopRequest::kNone) KillGroup(pid);
}

void RemoveStoppableChild(int pid) {
  for (std::atomic<int>& slot : children) {
    int expected = pid;
    if (slot.compare_exchange_strong(expected, 0)) return;
  }
}

void StopStoppableChildren() {
  for (std::atomic<int>& slot : children) {
    const int pid = slot.load();
    if (pid > 0) KillGroup(pid);
  }
}

}  // namespace platform
