// Running a round's jobs up to --jobs at a time: each slot is a worker
// (platform/worker.h) that takes the next job not yet taken until none is
// left, so a slow builder never holds up the others. Under BAKE_THREADS=1
// the first slot runs every job in list order before the next slot starts,
// and finds none left; with threads the jobs end in any order, which is why
// a job's lines are printed whole as it ends (progress_report.h).
#ifndef BAKE_BAKE_JOB_SLOTS_H_
#define BAKE_BAKE_JOB_SLOTS_H_

#include <functional>
#include <vector>

#include "bake/builder_job.h"

namespace bake {

// Calls `run` on each of `jobs`, `slots` at most at once, and returns once
// all are done. No further job is begun once bake is stopped.
void RunInSlots(const std::vector<Job*>& jobs, int slots, const std::function<void(Job*)>& run);

}  // namespace bake

#endif  // BAKE_BAKE_JOB_SLOTS_H_
