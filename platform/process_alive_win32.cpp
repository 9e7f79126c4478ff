/*
 * Opens the process by id only to wait on it; a zero-length wait that times out means it still
 * runs.
 */
#include "platform/process_alive.h"

#include <windows.h>

namespace platform {

bool IsProcessAlive(int pid) {
  if (pid <= 0) return false;
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // A refused open still counts as alive: a process with that id exists, though this process may
  // not open it.
  if (process == nullptr) return ::GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  ::CloseHandle(process);
  return running;
}

}  // namespace platform
