/*
 * Tests a Worker that runs each Start's work apart from the caller: Wait blocks until that work
 * ends, a later Start runs after the earlier work, a bad_alloc thrown by the work shows in
 * ran_out_of_memory after Wait, and destroying the worker first waits for its work.
 */
#include "platform/worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

namespace {

TEST(Worker, WorkIsDoneOnceWaitedFor) {
  platform::Worker worker;
  int done = 0;
  worker.Start([&] { done = 1; });
  worker.Wait();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(worker.ran_out_of_memory());
}

TEST(Worker, NextWorkWaitsForTheWorkBefore) {
  platform::Worker worker(platform::Urgency::kWantedLater);
  std::vector<int> order;
  worker.Start([&] { order.push_back(1); });
  // This work runs only after the first has finished, so order must read 1 then 2.
  worker.Start([&] { order.push_back(2); });
  worker.Wait();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Worker, WorkOutOfMemoryIsToldAfterWaiting) {
  platform::Worker worker;
  worker.Start([] { throw std::bad_alloc(); });
  worker.Wait();
  EXPECT_TRUE(worker.ran_out_of_memory());
  // Work that ends normally clears the out-of-memory flag left by the work before.
  worker.Start([] {});
  worker.Wait();
  EXPECT_FALSE(worker.ran_out_of_memory());
}

TEST(Worker, DestructorWaitsForTheWork) {
  std::atomic<bool> done{false};
  {
    platform::Worker worker;
    worker.Start([&] { done = true; });
  }
  // Leaving the block destroyed the worker, which waited for the work to finish.
  EXPECT_TRUE(done);
}

}  // namespace
