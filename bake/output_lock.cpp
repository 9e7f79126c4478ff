// Taking the output folder's lock, waiting for another bake (output_lock.h).
#include "bake/output_lock.h"

#include "bake/stopping.h"
#include "platform/child_process.h"
#include "platform/console.h"

namespace bake {

bool OutputLock::Take(const std::string& path, const std::string& shown_out, bool no_wait,
                      SetUpTrouble* trouble) {
  // When Create reports that the file exists, it is opened for reading instead. Any other error
  // ends Take with the trouble said.
  int error = file_.Create(path);
  if (platform::IsFileExisting(error)) error = file_.OpenForReading(path);
  if (error != 0) {
    trouble->Say("can't open the lock file \"" + path + "\": " + platform::ErrorText(error));
    return false;
  }
  bool said = false;
  // The loop polls every 100 ms. Only a lock held by another process is waited on. --no-wait
  // refuses on the first try, a stop ends the wait, and the waiting line is written once.
  for (;;) {
    error = file_.TryLock();
    if (error == 0) return true;
    if (!platform::IsLockHeld(error)) {
      trouble->Say("can't lock \"" + path + "\": " + platform::ErrorText(error));
      return false;
    }
    if (no_wait) {
      trouble->Say("another bake is building into " + shown_out + "; not waiting for it (--no-wait)");
      return false;
    }
    if (Stopping()) return false;
    if (!said) {
      platform::WriteError("bake: another bake is building into " + shown_out +
                           "; waiting for it to finish\n");
      said = true;
    }
    platform::SleepMilliseconds(100);
  }
}

}  // namespace bake
