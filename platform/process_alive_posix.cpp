#include "platform/process_alive.h"

#include <signal.h>

#include <cerrno>

namespace platform {

bool IsProcessAlive(int pid) {
  if (pid <= 0) return false;
  // Signal 0 checks without sending anything.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace platform
