// HelperThread: work done on a thread of its own, beside the program's main
// work, that is always waited for before anything it reads goes away.
//
// The builders prepare tables, parse them and write files ahead on helper
// threads. Two things must never end such a run badly: a system that gives
// no thread (the work is then done by the caller, in its turn) and a helper
// that runs out of memory (its work stops there, and the caller learns it
// once it has waited, to do the work itself or to end the run with the
// message every builder gives for want of memory). The thread is waited for
// at the latest by the destructor, also while an error unwinds the caller.
#ifndef BAKE_PLATFORM_HELPER_THREAD_H_
#define BAKE_PLATFORM_HELPER_THREAD_H_

#include <functional>
#include <thread>

namespace platform {

class HelperThread {
 public:
  HelperThread() = default;
  ~HelperThread() { Wait(); }
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;

  // Begins `work` on a thread of its own, after waiting for any work begun
  // before. False when the system gives no thread: nothing was begun, and
  // the caller does the work itself.
  bool Start(std::function<void()> work);
  // Whether work was begun and not yet waited for.
  bool started() const { return thread_.joinable(); }
  // Waits for the work begun, if any.
  void Wait();
  // Once waited for: whether the work stopped for want of memory.
  bool ran_out_of_memory() const { return ran_out_of_memory_; }

 private:
  std::thread thread_;
  bool ran_out_of_memory_ = false;  // set by the thread, read after joining it
};

}  // namespace platform

#endif  // BAKE_PLATFORM_HELPER_THREAD_H_
