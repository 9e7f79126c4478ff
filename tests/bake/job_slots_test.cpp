// Running a round's jobs in slots: every job runs exactly once whatever the
// number of slots and jobs, and the slots run at the same time when threads
// are allowed (one after another, in list order, under BAKE_THREADS=1).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "bake/job_slots.h"
#include "platform/worker.h"

namespace {

TEST(JobSlotsTest, EveryJobRunsOnce) {
  struct Case {
    int slots;
    int jobs;
  };
  const Case cases[] = {{1, 0}, {1, 1}, {1, 8}, {2, 8}, {4, 3}, {8, 8}, {16, 5}};
  for (const Case& c : cases) {
    std::vector<bake::Job> jobs(static_cast<size_t>(c.jobs));
    std::vector<bake::Job*> to_run;
    for (bake::Job& job : jobs) to_run.push_back(&job);
    std::mutex mutex;
    std::vector<bake::Job*> order;
    bake::RunInSlots(to_run, c.slots, [&](bake::Job* job) {
      job->seconds += 1;
      std::lock_guard<std::mutex> lock(mutex);
      order.push_back(job);
    });
    for (const bake::Job& job : jobs) {
      EXPECT_EQ(job.seconds, 1) << c.slots << " slots, " << c.jobs << " jobs";
    }
    EXPECT_EQ(order.size(), jobs.size());
    // One after another the jobs keep the list's order.
    if (c.slots == 1 || !platform::Worker::ThreadsAllowed()) {
      EXPECT_EQ(order, to_run);
    }
  }
}

TEST(JobSlotsTest, SlotsRunAtTheSameTimeWhenThreadsAreAllowed) {
  if (!platform::Worker::ThreadsAllowed()) GTEST_SKIP() << "BAKE_THREADS=1: one job after another";
  std::vector<bake::Job> jobs(2);
  std::vector<bake::Job*> to_run = {&jobs[0], &jobs[1]};
  std::atomic<int> started{0};
  std::atomic<int> met{0};
  // Each job waits for the other to have begun: only two slots at once meet.
  bake::RunInSlots(to_run, 2, [&](bake::Job*) {
    ++started;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (started < 2 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (started == 2) ++met;
  });
  EXPECT_EQ(met, 2);
}

}  // namespace
