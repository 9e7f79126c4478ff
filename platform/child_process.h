// Starting a program as a child that runs alongside its parent: in a folder
// of its own, its standard output and standard error each written to a file,
// waited for later or ended by force.
//
// `bake` runs several builders at once, each in its private scratch folder,
// and keeps what each said; its tests start `bake` itself this way to end it
// in the middle of a run. RunHidden (process.h) is for a program that is
// simply run to its end, keeping nothing but its standard error.
#ifndef BAKE_PLATFORM_CHILD_PROCESS_H_
#define BAKE_PLATFORM_CHILD_PROCESS_H_

#include <string>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "platform/stop_request.h"

namespace platform {

struct ChildSetup {
  // The child's current folder; empty for the parent's.
  std::string working_directory;
  // Files created (or emptied) for the child's standard output and standard
  // error; an empty path discards that stream. Standard input is empty.
  std::string output_path;
  std::string error_path;
  // Ended, with all it starts, as soon as this process is asked to stop
  // (stop_request.h): the child runs in a process group of its own (a job
  // object on Windows), so a Ctrl-C at the terminal reaches only this
  // process, which ends the child itself.
  bool stop_with_parent = false;
  // Variables the child has besides the parent's environment, each as
  // (name, value); one the parent has too is replaced.
  std::vector<std::pair<std::string, std::string>> environment = {};
};

class ChildProcess {
 public:
  ChildProcess() = default;
  // Waits for a child that was started and not yet waited for, so that none
  // is left behind unseen.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `program` (a path) with `args`. 0, or the system's error code
  // (errno, or GetLastError on Windows) when it could not be started; a
  // program that exists but cannot be run may also show as exit status 127
  // on POSIX. Threads may start children at once: no child inherits another
  // child's files.
  int Start(const std::string& program, const std::vector<std::string>& args,
            const ChildSetup& setup);
  bool started() const;
  // Waits until the child ends (at once when it has ended already).
  ProcessResult Wait();
  // Ends the child at once (SIGKILL, TerminateProcess); Wait still reports it.
  void Kill();
  // Asks the child to stop as Ctrl-C (kInterrupt) or a termination request
  // (kTerminate) would: SIGINT or SIGTERM. 0, or the system's error code;
  // not supported on Windows, where a console's control events reach whole
  // consoles, not one process.
  int RequestStop(StopRequest request);

 private:
#ifdef _WIN32
  void* process_ = nullptr;  // a HANDLE; null when none
#else
  int pid_ = -1;
  bool stoppable_ = false;  // started with stop_with_parent
#endif
};

// Runs `program` as a child with `setup` and waits for it.
ProcessResult RunChild(const std::string& program, const std::vector<std::string>& args,
                       const ChildSetup& setup);

// Whether standard output is a terminal (a console on Windows that takes
// terminal sequences), where a line may be rewritten in place.
bool StandardOutputIsTerminal();

// Sleeps for `milliseconds`.
void SleepMilliseconds(int milliseconds);

}  // namespace platform

#endif  // BAKE_PLATFORM_CHILD_PROCESS_H_
