// One `bake` command: building the data folder's databases into the output
// folder (incrementally, in parallel, watched if asked), or checking the
// data folder without writing anything.
#ifndef BAKE_BAKE_BAKE_RUN_H_
#define BAKE_BAKE_BAKE_RUN_H_

#include <string>

namespace bake {

// The exit statuses.
inline constexpr int kAllBuilt = 0;
inline constexpr int kSomethingFailed = 1;
inline constexpr int kTrouble = 2;
// Stopped by Ctrl-C (SIGINT) or a termination request (SIGTERM): the
// builders ended with bake, nothing unfinished recorded.
inline constexpr int kInterrupted = 130;
inline constexpr int kTerminated = 143;

struct Options {
  bool check = false;  // `bake check`
  std::string data = ".";
  std::string out;     // empty: <data>/out
  int jobs = 0;        // 0: the machine's cores
  bool strict = false;
  bool json = false;
  bool force = false;
  bool scrub = false;
  bool watch = false;
  bool no_wait = false;
};

int RunBake(const Options& options);

}  // namespace bake

#endif  // BAKE_BAKE_BAKE_RUN_H_
