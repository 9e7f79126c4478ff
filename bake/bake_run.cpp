// The `bake` command as one coordinator: it sets the folders up, then runs a
// build round (under the output folder's lock: the builders whose inputs
// changed run, each database moved in as it is done) or a check (every
// builder in a private scratch folder, nothing written, plus the references
// across tables), and watches for more rounds when asked. What each step
// does lives in the files named after it.
#include "bake/bake_run.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bake/build_record.h"
#include "bake/builder_job.h"
#include "bake/builder_programs.h"
#include "bake/builder_run.h"
#include "bake/folder_nesting.h"
#include "bake/job_slots.h"
#include "bake/json_report.h"
#include "bake/output_folder.h"
#include "bake/output_lock.h"
#include "bake/progress_report.h"
#include "bake/reference_check.h"
#include "bake/run_files.h"
#include "bake/run_summary.h"
#include "bake/scratch_folder.h"
#include "bake/set_up_trouble.h"
#include "bake/stopping.h"
#include "bake/watching.h"
#include "platform/child_process.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/stop_request.h"
#include "platform/system_file.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// What a watched round returns when it had nothing to do: it says nothing.
constexpr int kNothingToDo = -1;

class Baker {
 public:
  explicit Baker(const Options& options) : options_(options) {}

  int Run();
  const SetUpTrouble& trouble() const { return trouble_; }

 private:
  bool PrepareFolders();
  int BuildRound(bool first_round);
  int CheckRun();
  std::vector<Job> PrepareJobsOfRound();
  void RunJobs(const std::vector<Job*>& jobs, const std::string& scratch_root);
  void PrintJson(const std::vector<Job>& jobs, const std::vector<ReferenceFinding>& findings,
                 int status, double seconds) const;

  const Options& options_;
  std::string data_;        // absolute: the builders run elsewhere
  std::string shown_data_;  // as the user named it, for messages
  std::optional<OutputFolder> output_;  // a build's
  int slots_ = 1;           // builders run at once
  // Each round of this process has a scratch folder of its own: what a
  // watched round could not remove yet never stands in the next's way.
  int rounds_ = 0;
  BuildRecord record_;
  std::unique_ptr<ProgressReport> progress_;
  SetUpTrouble trouble_;
  // Whether the last round that was shown in watch mode had a builder fail:
  // a round after it is shown even when it runs nothing, so that a table
  // put back shows its builder's true state.
  bool last_round_failed_ = false;
};

bool Baker::PrepareFolders() {
  std::error_code error;
  if (!fs::is_directory(options_.data, error)) {
    trouble_.Say("the data folder \"" + options_.data + "\" is not a folder");
    return false;
  }
  // The builders run in scratch folders: they are given absolute paths, and
  // the user's own spelling of the folders is what messages show.
  shown_data_ = options_.data;
  const std::string shown_out = options_.out.empty() ? Joined(options_.data, "out") : options_.out;
  data_ = fs::absolute(shown_data_, error).lexically_normal().string();
  const std::string out = fs::absolute(shown_out, error).lexically_normal().string();
  slots_ = options_.jobs > 0 ? options_.jobs
                             : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  // A data folder without any builder's folder is a wrong folder (a
  // builder's own folder, say), not a game without data.
  bool any = false;
  for (const BuilderInfo& info : Builders()) {
    any = any || fs::is_directory(Joined(data_, info.folder), error);
  }
  if (!any) {
    trouble_.Say("the data folder \"" + options_.data +
                 "\" holds no builder's folder (talentbake/, gearbake/, ...)");
    return false;
  }
  if (const std::string missing = MissingBuilderPrograms(data_); !missing.empty()) {
    trouble_.Say(missing);
    return false;
  }
  if (options_.check) return true;
  if (const std::string nesting = FolderNestingProblem(data_, out, shown_data_, shown_out);
      !nesting.empty()) {
    trouble_.Say(nesting);
    return false;
  }
  output_.emplace(out, shown_out);
  return output_->Prepare(&trouble_);
}

std::vector<Job> Baker::PrepareJobsOfRound() {
  return PrepareJobs(data_, shown_data_, options_.scrub,
                     [this](const std::string& program) { return record_.HashOfProgram(program); });
}

void Baker::RunJobs(const std::vector<Job*>& jobs, const std::string& scratch_root) {
  BuilderRunSetting setting;
  setting.scratch_root = scratch_root;
  setting.shown_data = shown_data_;
  setting.shown_out = options_.check ? std::string("<scratch>") : output_->shown();
  setting.check = options_.check;
  setting.scrub = options_.scrub;
  RunInSlots(jobs, slots_, [&](Job* job) {
    progress_->Started(*job);
    if (!RunBuilder(job, setting)) return;  // stopped: nothing of it is kept or shown
    if (!options_.check) {
      output_->Publish(job, &record_);
      RemoveScratch(job->work);
    }
    progress_->Finished(*job);
  });
}

void Baker::PrintJson(const std::vector<Job>& jobs, const std::vector<ReferenceFinding>& findings,
                      int status, double seconds) const {
  RunReport report;
  report.check = options_.check;
  report.data = shown_data_;
  if (output_) report.out = output_->shown();
  for (const Job& job : jobs) report.builders.push_back(&job);
  report.references = findings;
  report.exit_status = status;
  report.seconds = seconds;
  PrintOut(JsonReport(report));
}

int Baker::BuildRound(bool first_round) {
  const Clock::time_point start = Clock::now();
  OutputLock lock;
  if (!lock.Take(output_->Own("lock"), output_->shown(), options_.no_wait, &trouble_)) {
    return Stopping() ? kStopped : kTrouble;
  }
  // Scratch folders of runs that were killed: no other bake is building here
  // now (a builder such a run left behind may still hold its own folder on
  // Windows, so this round's scratch folder has a name of its own).
  const std::string work_root = output_->Own("work");
  RemoveScratch(work_root);
  const std::string scratch_root =
      Joined(work_root, "run-" + std::to_string(platform::CurrentProcessId()) + "-" +
                            std::to_string(rounds_++));
  if (const std::string unread = record_.Load(output_->Own("state.json")); !unread.empty()) {
    platform::WriteError("bake: " + output_->ShownOwn("state.json") + ": " + unread +
                         "; building everything\n");
  }

  std::vector<Job> jobs = PrepareJobsOfRound();
  std::vector<Job*> to_run;
  for (Job& job : jobs) {
    if (!Runnable(&job)) continue;
    if (!options_.force && record_.TakeUnchanged(&job, output_->Database(*job.info))) continue;
    to_run.push_back(&job);
  }
  if (!first_round && to_run.empty() && !last_round_failed_) {
    lock.Release();
    return kNothingToDo;
  }
  progress_->SetTotal(to_run.size());
  // The lines of builders that are not run come first, in list order.
  for (Job& job : jobs) {
    if (std::find(to_run.begin(), to_run.end(), &job) == to_run.end()) progress_->Finished(job);
  }
  RunJobs(to_run, scratch_root);
  progress_->Done();
  if (Stopping()) {
    RemoveScratch(work_root);
    return kStopped;
  }

  std::vector<ReferenceFinding> findings;
  if (options_.strict) {
    const std::string references_root = Joined(scratch_root, "references");
    StageTables(references_root, jobs);
    findings = CheckStagedReferences(references_root, jobs);
  }
  RemoveScratch(work_root);
  lock.Release();

  const double seconds = SecondsSince(start);
  const BuildSummary summary =
      SummarizeBuild(jobs, findings, options_.strict, seconds, output_->shown());
  last_round_failed_ = summary.failed;
  if (options_.json) {
    PrintJson(jobs, findings, summary.status, seconds);
  } else {
    PrintOut(summary.text);
  }
  return summary.status;
}

int Baker::CheckRun() {
  const Clock::time_point start = Clock::now();
  std::string scratch_root;
  if (const int error = MakeCheckScratch(&scratch_root); error != 0) {
    trouble_.Say("can't make a private scratch folder in the temporary folder: " +
                 platform::ErrorText(error));
    return kTrouble;
  }
  std::vector<Job> jobs = PrepareJobsOfRound();
  std::vector<Job*> to_run;
  for (Job& job : jobs) {
    if (Runnable(&job)) to_run.push_back(&job);
  }
  progress_->SetTotal(to_run.size());
  RunJobs(to_run, scratch_root);
  progress_->Done();
  if (Stopping()) {
    RemoveScratch(scratch_root);
    return kStopped;
  }
  // The builders' scratch folders hold their tables as they were given them.
  const std::vector<ReferenceFinding> findings = CheckStagedReferences(scratch_root, jobs);
  RemoveScratch(scratch_root);

  const CheckSummary summary = SummarizeCheck(jobs, findings, options_.strict);
  if (options_.json) {
    PrintJson(jobs, findings, summary.status, SecondsSince(start));
  } else {
    PrintOut(summary.text);
  }
  return summary.status;
}

int Baker::Run() {
  platform::CatchStopRequests();
  if (!PrepareFolders()) return kTrouble;
  const bool print_lines = !options_.json && !options_.check;
  const bool live = !options_.json && platform::StandardOutputIsTerminal();
  progress_ = std::make_unique<ProgressReport>(print_lines, live);
  const int status = options_.check ? CheckRun() : BuildRound(true);
  if (status == kStopped) {
    const int stopped = platform::StopRequested() == platform::StopRequest::kTerminate
                            ? kTerminated
                            : kInterrupted;
    platform::WriteError("bake: stopped\n");
    if (options_.json) PrintErrorJson(options_.check, stopped, "stopped");
    return stopped;
  }
  if (options_.watch && status != kTrouble) {
    return Watch(data_, shown_data_, options_.json, status, [this] { return BuildRound(false); });
  }
  return status;
}

}  // namespace

int RunBake(const Options& options) {
  Baker baker(options);
  const int status = baker.Run();
  if (status == kTrouble && options.json) {
    PrintErrorJson(options.check, kTrouble, baker.trouble().message());
  }
  return status;
}

}  // namespace bake
