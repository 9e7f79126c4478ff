// Worker: the one way the toolkit puts work on a second core.
//
// The builders read tables, convert them and write files ahead while the
// main thread works on something else, and bake runs several builders at
// once. All of it goes through a Worker. Start runs the work on a thread of
// its own or, when threads are switched off or the system gives none, on the
// calling thread before Start returns; either way the work is done once Wait
// returns, so no caller keeps a fallback of its own.
//
// Threads are switched off by the environment variable BAKE_THREADS=1
// (read once per process, and handed down to the programs bake starts), so
// that tests can compare every output made with threads against the same run
// made without them. Work that has something to say records it into a
// message sink of its own, which its owner replays in order: the output is
// then the same both ways.
//
// Two things must never end a run badly: a system that gives no thread (the
// work runs inline, as when switched off) and work that runs out of memory
// (it stops there, and the owner learns it from ran_out_of_memory once it
// has waited, to end the run with the message every builder gives for want
// of memory). A started thread is waited for at the latest by the
// destructor, also while an error unwinds the owner.
#ifndef BAKE_PLATFORM_WORKER_H_
#define BAKE_PLATFORM_WORKER_H_

#include <cstdint>
#include <functional>
#include <thread>

namespace platform {

// How soon the main thread needs a worker's result. Work that the main
// thread shares with the worker, each taking its part of the same job, runs
// alongside it at the same priority. Work prepared ahead is another matter:
// on two cores three threads at once would otherwise take turns with the
// main thread, whose work is the one the run waits for, so such a worker lets
// the main thread go first, and one whose work is wanted later lets the
// other workers go first too.
enum class Urgency : uint8_t { kAlongside, kWantedNext, kWantedLater };

class Worker {
 public:
  explicit Worker(Urgency urgency = Urgency::kAlongside) : urgency_(urgency) {}
  ~Worker() { Wait(); }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Whether this process may run work on threads of its own (false under
  // BAKE_THREADS=1).
  static bool ThreadsAllowed();

  // Begins `work`, after waiting for any work begun before: on a thread of
  // its own, else right here.
  void Start(std::function<void()> work);
  // Waits for the work begun, if any.
  void Wait();
  // Once waited for: whether the work stopped for want of memory.
  bool ran_out_of_memory() const { return ran_out_of_memory_; }

 private:
  void Run(const std::function<void()>& work);

  Urgency urgency_;
  std::function<void()> work_;  // the work begun, kept until it was waited for
  std::thread thread_;
  bool ran_out_of_memory_ = false;  // set by the work, read after waiting
};

}  // namespace platform

#endif  // BAKE_PLATFORM_WORKER_H_
