#include "platform/helper_thread.h"

#include <new>
#include <system_error>
#include <utility>

namespace platform {

bool HelperThread::Start(std::function<void()> work) {
  Wait();
  ran_out_of_memory_ = false;
  try {
    thread_ = std::thread([this, work = std::move(work)] {
      try {
        work();
      } catch (const std::bad_alloc&) {
        // Whatever the work allocated is freed by now; its owner decides
        // what the shortage means.
        ran_out_of_memory_ = true;
      }
    });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void HelperThread::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform
