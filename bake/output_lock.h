// The lock on an output folder (<OUT>/.bake/lock): one bake at a time builds
// into a folder, so two never move databases over each other or write the
// build state at once. A second bake waits for the first (saying so once on
// standard error), or refuses with --no-wait. The lock is the system's own
// lock on the open file, so a bake that is killed holds it no longer.
#ifndef BAKE_BAKE_OUTPUT_LOCK_H_
#define BAKE_BAKE_OUTPUT_LOCK_H_

#include <string>

#include "bake/set_up_trouble.h"
#include "platform/system_file.h"

namespace bake {

class OutputLock {
 public:
  // Takes the lock on the file at `path`, waiting for another bake that
  // holds it (or refusing, with `no_wait`); `shown_out` is the output folder
  // as the user named it. False when it cannot be had, or bake was stopped
  // while it waited.
  bool Take(const std::string& path, const std::string& shown_out, bool no_wait,
            SetUpTrouble* trouble);
  void Release() { file_.Close(); }

 private:
  platform::SystemFile file_;
};

}  // namespace bake

#endif  // BAKE_BAKE_OUTPUT_LOCK_H_
