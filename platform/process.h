// Starting a program and waiting for it, and what a program knows of its
// own process: its id, its folder, and where the programs it may start are.
//
// RunHidden runs a program with no console of its own, to its end, without a
// time limit, keeping at most its standard error. The builders start no
// program (the converter is linked into them); the tests run the converter
// program this way to compare its bytes with the linked conversion's.
#ifndef BAKE_PLATFORM_PROCESS_H_
#define BAKE_PLATFORM_PROCESS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ProcessResult {
  enum class Outcome {
    kExited,      // ended; exit_code holds its status (on Windows also the
                  // exception code of a program that crashed)
    kSignaled,    // ended by a signal; signal holds it
    kNotStarted,  // could not be started; error holds the system error code
                  // (errno, or GetLastError on Windows)
  };
  Outcome outcome = Outcome::kNotStarted;
  int exit_code = 0;
  int signal = 0;
  int error = 0;
};

// Runs `program` (a path) with `args` in the current directory and waits
// until it ends. Its standard output is discarded; its standard error is
// kept in `error_output` (up to kMaxErrorOutput bytes) when that is given,
// else discarded.
constexpr size_t kMaxErrorOutput = 4096;
ProcessResult RunHidden(const std::string& program, const std::vector<std::string>& args,
                        std::string* error_output = nullptr);

// The running process's id.
int CurrentProcessId();

// Lets the calling thread yield its core to the program's main thread: the
// builders prepare work ahead on helper threads, and on two cores three
// threads at once would otherwise take turns with the main thread, whose
// work is the one the run waits for. A helper whose work is wanted later
// yields to the other helpers too. Nothing else changes; where the system
// refuses, the thread runs as before.
enum class HelperWork : uint8_t { kWantedNext, kWantedLater };
void MakeThisAHelperThread(HelperWork work = HelperWork::kWantedNext);

// The directory that holds the running program, with a trailing separator
// ('/', or '\\' on Windows), or an empty text when it cannot be found.
std::string OwnDirectory();

// Finds a program by file name (on Windows ".exe" is added to a name without
// an extension): first in the running program's own directory,
// then in each directory of PATH (entries separated by ':', or ';' on
// Windows; an empty entry is skipped, so the
// current directory is never searched implicitly). Empty when not found.
std::string FindProgram(const std::string& name);

}  // namespace platform

#endif  // BAKE_PLATFORM_PROCESS_H_
