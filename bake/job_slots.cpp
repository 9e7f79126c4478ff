// A round's jobs spread over one worker a slot (job_slots.h).
#include "bake/job_slots.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>

#include "bake/stopping.h"
#include "platform/worker.h"

namespace bake {

void RunInSlots(const std::vector<Job*>& jobs, int slots, const std::function<void(Job*)>& run) {
  std::atomic<size_t> next{0};
  auto take_jobs = [&] {
    for (size_t i = next++; i < jobs.size() && !Stopping(); i = next++) run(jobs[i]);
  };
  const int count = std::min<int>(slots, static_cast<int>(jobs.size()));
  std::vector<std::unique_ptr<platform::Worker>> workers;
  for (int i = 0; i < count; ++i) {
    workers.push_back(std::make_unique<platform::Worker>());
    workers.back()->Start(take_jobs);
  }
  bool out_of_memory = false;
  for (const auto& worker : workers) {
    worker->Wait();
    out_of_memory = out_of_memory || worker->ran_out_of_memory();
  }
  // A shortage on a worker ends bake as one on the main thread does.
  if (out_of_memory) throw std::bad_alloc();
}

}  // namespace bake
