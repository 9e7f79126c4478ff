// Ctrl-C and termination requests for a program that runs children.
//
// Once CatchStopRequests is called, SIGINT and SIGTERM (Ctrl-C, Ctrl-Break
// and the console's close on Windows) no longer end the program: they are
// noted for it to ask about, and every child started with
// ChildSetup::stop_with_parent is ended at once, with all it started (its
// process group; a job object on Windows), so that none runs on as an orphan
// and the program's waits for them return.
#ifndef BAKE_PLATFORM_STOP_REQUEST_H_
#define BAKE_PLATFORM_STOP_REQUEST_H_

namespace platform {

enum class StopRequest {
  kNone,
  kInterrupt,  // SIGINT, Ctrl-C
  kTerminate,  // SIGTERM; on Windows Ctrl-Break, the console's close, a log-off
};

void CatchStopRequests();

// The first request since CatchStopRequests, or kNone.
StopRequest StopRequested();

}  // namespace platform

#endif  // BAKE_PLATFORM_STOP_REQUEST_H_
