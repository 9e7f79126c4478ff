// One builder's run in its scratch folder, again while its tables change
// (builder_run.h).
#include "bake/builder_run.h"

#include <chrono>
#include <filesystem>
#include <vector>

#include "bake/builder_findings.h"
#include "bake/builder_messages.h"
#include "bake/run_files.h"
#include "bake/scratch_folder.h"
#include "bake/stopping.h"
#include "platform/child_process.h"
#include "platform/file_stamp.h"
#include "platform/system_file.h"

namespace bake {

namespace {

// Stages the builder's tables in its scratch folder, runs it there and takes
// what came of it. False when it could not be run at all.
bool RunOnce(Job* job, const BuilderRunSetting& setting) {
  const BuilderInfo& info = *job->info;
  // The job starts as failed; only a clean exit that left a database turns it to written. Every
  // field is reset because RunOnce can run several times on the same job.
  job->status = Status::kFailed;
  job->ran = true;
  job->reason.clear();
  job->messages.clear();
  job->findings.clear();
  job->has_database = false;
  job->database_size = 0;
  const std::string tables_dir = Joined(job->work, "tables");
  const std::string out_dir = Joined(job->work, "out");
  std::error_code error;
  // Removing the scratch folder first keeps an earlier run's database or output from passing for
  // this run's.
  RemoveScratch(job->work);
  std::filesystem::create_directories(tables_dir, error);
  std::filesystem::create_directories(out_dir, error);
  bool staged = !error;
  for (const TableInput& table : job->tables) {
    // Missing tables are not staged, so the builder finds them absent; staging stops at the first
    // write that fails.
    if (table.present && staged) staged = WriteWhole(Joined(tables_dir, table.name), table.bytes);
  }
  if (!staged) {
    job->reason = "can't prepare its scratch folder " + job->work;
    return false;
  }
  const std::string stdout_path = Joined(job->work, "stdout.txt");
  const std::string stderr_path = Joined(job->work, "stderr.txt");
  const std::string diagnostics_path = Joined(job->work, "diagnostics.jsonl");
  platform::ChildSetup child{tables_dir, stdout_path, stderr_path};
  // The builder runs in its tables folder, its output goes to files, and it learns the diagnostics
  // path from the environment.
  child.environment = {{kDiagnosticsVariable, diagnostics_path}};
  child.stop_with_parent = true;
  const platform::ProcessResult run = platform::RunChild(job->program, {out_dir}, child);
  // A stop is checked before anything is read, so a stopped run reports only "stopped".
  if (Stopping()) {
    job->reason = "stopped";
    return false;
  }
  const ShownPaths shown(info, tables_dir, Joined(setting.shown_data, info.folder), out_dir,
                         setting.shown_out);
  TakeMessages(job, ReadOrEmpty(stderr_path), diagnostics_path, shown);
  const platform::FileStamp database = platform::StampOfFile(Joined(out_dir, info.database));
  const bool written = database.exists;
  using Outcome = platform::ProcessResult::Outcome;
  if (run.outcome == Outcome::kNotStarted) {
    job->reason = "can't start " + job->program + ": " + platform::ErrorText(run.error);
    return false;
  }
  if (run.outcome == Outcome::kSignaled) {
    job->reason = "ended by signal " + std::to_string(run.signal);
  } else if (run.exit_code != 0 || !written) {
    job->reason = run.exit_code != 0 ? "exit status " + std::to_string(run.exit_code)
                                     : std::string("it wrote no database");
    if (job->messages.empty()) job->messages = LastWords(ReadOrEmpty(stdout_path));
  } else {
    job->status = Status::kWritten;
  }
  // A failed build shows no database, but a check reports whatever the builder wrote.
  if (job->status == Status::kWritten || setting.check) {
    job->has_database = written;
    job->database_size = database.size;
  }
  return true;
}

void Fail(Job* job, std::string reason) {
  job->status = Status::kFailed;
  job->has_database = false;
  job->reason = std::move(reason);
}

}  // namespace

bool RunBuilder(Job* job, const BuilderRunSetting& setting) {
  const auto start = std::chrono::steady_clock::now();
  job->work = Joined(setting.scratch_root, job->info->folder);
  for (int run = 1;; ++run) {
    // The builder runs again while its tables changed during the run. Its kMostRuns-th run fails
    // instead: with 3, the first two changes are reread and run again, and a third change fails
    // the job. A run that could not start, or a stop, ends the loop at once.
    if (!RunOnce(job, setting) || Stopping()) break;
    const std::string changed = ChangedTable(*job);
    if (changed.empty()) break;
    if (run == kMostRuns) {
      Fail(job, changed + " kept changing while it was read");
      break;
    }
    ReadInputs(job, setting.scrub);
    if (!job->problem.empty()) {
      Fail(job, job->problem);
      break;
    }
  }
  // The time covers every run and every reread.
  job->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (Stopping()) {
    // After a stop nothing of the run is kept and its scratch folder is removed.
    RemoveScratch(job->work);
    return false;
  }
  return true;
}

}  // namespace bake
