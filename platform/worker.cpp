#include "platform/worker.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "platform/process.h"

namespace platform {

bool Worker::ThreadsAllowed() {
  static const bool allowed = [] {
    const char* threads = std::getenv("BAKE_THREADS");
    return threads == nullptr || std::strcmp(threads, "1") != 0;
  }();
  return allowed;
}

void Worker::Run(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    // Whatever the work allocated is freed by now; its owner decides what
    // the shortage means.
    ran_out_of_memory_ = true;
  }
}

void Worker::Start(std::function<void()> work) {
  Wait();
  ran_out_of_memory_ = false;
  work_ = std::move(work);
  if (ThreadsAllowed()) {
    try {
      thread_ = std::thread([this] {
        if (urgency_ != Urgency::kAlongside) {
          MakeThisAHelperThread(urgency_ == Urgency::kWantedNext ? HelperWork::kWantedNext
                                                                 : HelperWork::kWantedLater);
        }
        Run(work_);
      });
      return;
    } catch (const std::system_error&) {
      // No thread to be had: the work runs here.
    }
  }
  Run(work_);
}

void Worker::Wait() {
  if (thread_.joinable()) thread_.join();
  // What the work captured goes once it is done.
  work_ = nullptr;
}

}  // namespace platform
