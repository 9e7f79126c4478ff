// The `bake` command: every builder of the data folder run as its own
// process in a scratch folder, in parallel; each database moved into the
// output folder as it is done; what did not change not run; the builders'
// messages shown per builder, never interleaved; `bake check` the same
// without writing, plus the references across tables.
#include "bake/bake_run.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "bake/build_state.h"
#include "bake/builder_findings.h"
#include "bake/builder_folder.h"
#include "bake/builder_programs.h"
#include "bake/builder_report.h"
#include "bake/builder_set.h"
#include "bake/content_hash.h"
#include "bake/folder_nesting.h"
#include "bake/json_report.h"
#include "bake/references.h"
#include "bake/scratch_folder.h"
#include "bake/set_up_trouble.h"
#include "bake/still_table.h"
#include "bake/table_size_limit.h"
#include "platform/child_process.h"
#include "platform/console.h"
#include "platform/file_stamp.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/program_help.h"
#include "platform/stop_request.h"
#include "platform/system_file.h"
#include "platform/whole_file.h"
#include "tabscrub/quote_filter.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// ---- Small helpers ---------------------------------------------------------------------

std::string PathText(const fs::path& path) { return path.string(); }

std::string Joined(const std::string& folder, std::string_view name) {
  return PathText(fs::path(folder) / fs::path(std::string(name)));
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> Lines(std::string text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size())) {
    text->replace(at, from.size(), to);
  }
}

// A file's size and time of last change, to see a table saved while it is read.
using Stamp = platform::FileStamp;

Stamp StampOf(const std::string& path) { return platform::StampOfFile(path); }
Stamp StampOf(const fs::path& path) { return platform::StampOfFile(path.string()); }

std::string ScrubbedCopy(std::string bytes) {
  bytes.resize(tabscrub::StripQuotes(bytes.data(), bytes.size(), bytes.data()));
  return bytes;
}

// Writes a file whole (a scratch copy or a log); false when it cannot.
bool WriteWhole(const std::string& path, const std::string& bytes) {
  // Through the platform's output file, whose handle no child inherits: on
  // Windows a builder started meanwhile on another thread would otherwise
  // hold this table open for writing, and the builder that reads it would be
  // refused ("Sharing violation").
  platform::OutputFile file;
  return file.Create(path) && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

std::string ReadOrEmpty(const std::string& path) {
  std::string bytes;
  int error = 0;
  // Shared: on Windows a builder's output file may still be held for a moment
  // by a process it started (its converter) after the builder itself ended.
  platform::ReadSharedFile(path, &bytes, &error);
  return bytes;
}

// ---- One builder ---------------------------------------------------------------------

struct TableInput {
  std::string name;
  bool present = false;
  std::string bytes;
  std::string read_hash;  // of the bytes as read, before --scrub
};

// A builder to run, and (as a BuilderOutcome) what came of it.
struct Job : BuilderOutcome {
  std::string folder;    // <DATA>/<folder>
  std::string program;   // its path; empty when not found
  std::string program_hash;
  std::vector<TableInput> tables;
  std::string inputs;    // the fingerprint
  std::string problem;   // why it cannot run at all
  std::string work;      // its scratch folder
};

// How often a builder runs when its tables keep changing while it reads them.
constexpr int kMostRuns = 3;

std::string Shown(const BuilderInfo& info, std::string_view table) {
  return std::string(info.folder) + "/" + std::string(table);
}

bool IsRunSummary(const std::string& line) {
  // "3 warnings in 2 tables", the builders' own count: bake counts itself.
  if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) return false;
  return line.find(" in ") != std::string::npos &&
         (line.ends_with(" table") || line.ends_with(" tables")) &&
         line.find(" warning") != std::string::npos;
}

// The paths of a builder's scratch folder in its messages, and what the user
// is shown for each: its tables as the data folder has them
// ("talentbake/Perks.txt:3: warning: ..."), its table folder as the data
// folder's, its output folder as the output folder.
class ShownPaths {
 public:
  ShownPaths(const BuilderInfo& info, const std::string& tables_dir, const std::string& shown_tables,
             const std::string& out_dir, const std::string& shown_out)
      : info_(info) {
    // A builder names its folder as the system gives it, links resolved.
    std::error_code error;
    const std::string real_tables = PathText(fs::weakly_canonical(tables_dir, error));
    for (const std::string& tables : {tables_dir, real_tables}) {
      if (tables.empty()) continue;
      replacements_.emplace_back(platform::WithDirectorySeparator(tables), "");
      replacements_.emplace_back(tables, shown_tables);
    }
    replacements_.emplace_back(out_dir, shown_out);
  }

  std::string operator()(std::string line) const {
    for (const auto& [from, to] : replacements_) ReplaceAll(&line, from, to);
    for (std::string_view table : info_.tables) {
      const std::string name(table);
      if (line.starts_with(name + ":")) line = Shown(info_, table) + line.substr(name.size());
      ReplaceAll(&line, "\"" + name + "\"", "\"" + Shown(info_, table) + "\"");
    }
    return line;
  }

 private:
  const BuilderInfo& info_;
  std::vector<std::pair<std::string, std::string>> replacements_;
};

// Whether Ctrl-C or a termination request came: the builders are ended
// already (they were started to stop with bake); the run records nothing more.
bool Stopping() { return platform::StopRequested() != platform::StopRequest::kNone; }

// What a round or a check returns when it was stopped.
constexpr int kStopped = -2;

// A builder's standard error and findings, as the user is shown them. The
// findings come from its diagnostics file; a builder that wrote none (an
// older program) has them taken from the lines it printed.
void TakeMessages(Job* job, const std::string& err, const std::string& diagnostics_path,
                  const ShownPaths& shown) {
  std::vector<std::string> lines;
  for (std::string& line : Lines(err)) {
    if (!line.empty() && !IsRunSummary(line)) lines.push_back(std::move(line));
  }
  std::string diagnostics;
  int error = 0;
  if (platform::ReadSharedFile(diagnostics_path, &diagnostics, &error)) {
    job->findings = ReadBuilderFindings(diagnostics);
  } else {
    job->findings = FindingsFromMessages(lines, job->info->tables);
  }
  for (BuilderFinding& finding : job->findings) finding.text = shown(std::move(finding.text));
  job->messages.clear();
  for (std::string& line : lines) job->messages.push_back(shown(std::move(line)));
}

// ---- The lock on an output folder ------------------------------------------------------

class OutputLock {
 public:
  // Takes the lock, waiting for another bake that holds it (or refusing,
  // with no_wait). False when it cannot be had.
  bool Take(const std::string& path, const std::string& shown_out, bool no_wait,
            SetUpTrouble* trouble) {
    int error = file_.Create(path);
    if (platform::IsFileExisting(error)) error = file_.OpenForReading(path);
    if (error != 0) {
      trouble->Say("can't open the lock file \"" + path + "\": " + platform::ErrorText(error));
      return false;
    }
    bool said = false;
    for (;;) {
      error = file_.TryLock();
      if (error == 0) return true;
      if (!platform::IsLockHeld(error)) {
        trouble->Say("can't lock \"" + path + "\": " + platform::ErrorText(error));
        return false;
      }
      if (no_wait) {
        trouble->Say("another bake is building into " + shown_out + "; not waiting for it (--no-wait)");
        return false;
      }
      if (Stopping()) return false;
      if (!said) {
        platform::WriteError("bake: another bake is building into " + shown_out +
                             "; waiting for it to finish\n");
        said = true;
      }
      platform::SleepMilliseconds(100);
    }
  }
  void Release() { file_.Close(); }

 private:
  platform::SystemFile file_;
};

// ---- One run over the builders ---------------------------------------------------------------

class Baker {
 public:
  explicit Baker(const Options& options) : options_(options) {}

  int Run();
  const SetUpTrouble& trouble() const { return trouble_; }

 private:
  int BuildRound(bool first_round);
  int CheckRun();
  int Watch(int status);

  bool PrepareFolders();
  std::vector<Job> Prepare();
  void PrepareJob(Job* job);
  void ReadInputs(Job* job) const;
  bool RunOnce(Job* job, bool keep_databases);
  std::string ChangedTable(const Job& job) const;
  void RunJobs(std::vector<Job*> jobs, const std::string& scratch_root, bool keep_databases);
  void RunJob(Job* job, const std::string& scratch_root, bool keep_databases);
  void Finish(Job* job);  // build mode: database into OUT, state, log
  std::string HashOfProgram(const std::string& path);
  int Strictness(const std::vector<Job>& jobs, const std::vector<Finding>& findings) const;
  std::vector<Finding> ReferencesIn(const std::string& root, const std::vector<Job>& jobs);
  void PrintJson(const std::vector<Job>& jobs, const std::vector<Finding>& findings, int status,
                 double seconds) const;
  std::string ShownTables(const BuilderInfo& info) const {
    return Joined(shown_data_, info.folder);
  }
  std::map<std::string, Stamp> Snapshot() const;

  const Options& options_;
  // Give each round of this process a scratch folder of its own: what a
  // watched round could not remove yet never stands in the next's way.
  int rounds_ = 0;
  std::string data_;
  std::string out_;
  std::string shown_data_;
  std::string shown_out_;
  std::string meta_;  // <OUT>/.bake
  int jobs_ = 1;
  BuildState state_;
  std::mutex state_mutex_;
  std::map<std::string, std::string> program_hashes_;
  std::unique_ptr<Reporter> reporter_;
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
  shown_out_ = options_.out.empty() ? Joined(options_.data, "out") : options_.out;
  data_ = PathText(fs::absolute(shown_data_, error).lexically_normal());
  out_ = PathText(fs::absolute(shown_out_, error).lexically_normal());
  jobs_ = options_.jobs > 0 ? options_.jobs
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  // A data folder without any builder's folder is a wrong folder (a
  // builder's own folder, say), not a game without data.
  bool any = false;
  for (const BuilderInfo& info : Builders()) any = any || fs::is_directory(Joined(data_, info.folder), error);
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
  if (const std::string nesting = FolderNestingProblem(data_, out_, shown_data_, shown_out_);
      !nesting.empty()) {
    trouble_.Say(nesting);
    return false;
  }
  meta_ = Joined(out_, ".bake");
  // bake writes only inside OUT: a link planted at its own folders is not followed.
  for (const std::string own : {".bake", ".bake/logs"}) {
    if (fs::is_symlink(Joined(out_, own), error)) {
      trouble_.Say(Joined(shown_out_, own) + " is a link; bake writes its own files only inside " +
                   shown_out_ + ": remove the link");
      return false;
    }
  }
  fs::create_directories(Joined(meta_, "logs"), error);
  if (error || !fs::is_directory(out_)) {
    trouble_.Say("can't use the output folder \"" + out_ + "\": " +
                 (error ? error.message() : std::string("not a folder")));
    return false;
  }
  return true;
}

std::string Baker::HashOfProgram(const std::string& path) {
  auto found = program_hashes_.find(path);
  if (found != program_hashes_.end()) return found->second;
  const Stamp stamp = StampOf(path);
  std::string hash;
  const auto known = state_.programs.find(path);
  if (stamp.exists && known != state_.programs.end() && known->second.size == stamp.size &&
      known->second.time == stamp.modified) {
    hash = known->second.hash;
  } else {
    std::string bytes;
    int error = 0;
    hash = platform::ReadWholeFile(path, &bytes, &error) ? HashOf(bytes) : std::string("unreadable");
    if (stamp.exists) state_.programs[path] = ProgramStamp{stamp.size, stamp.modified, hash};
  }
  program_hashes_[path] = hash;
  return hash;
}

void Baker::PrepareJob(Job* job) {
  const BuilderInfo& info = *job->info;
  job->program = platform::FindProgram(std::string(info.program));
  if (job->program.empty()) {
    job->problem = "the program " + std::string(info.program) +
                   " is neither beside bake nor on the PATH";
    return;
  }
  job->program_hash = HashOfProgram(job->program);
  ReadInputs(job);
}

// Reads the builder's tables (each once it holds still) and takes the
// fingerprint of its inputs. Safe on the builders' threads: it changes
// nothing but the job.
void Baker::ReadInputs(Job* job) const {
  const BuilderInfo& info = *job->info;
  job->tables.clear();
  job->missing.clear();
  job->empty.clear();
  job->problem.clear();
  ContentHash inputs;
  inputs.AddField(platform::ToolkitVersion());
  inputs.AddField(options_.scrub ? "scrub" : "as saved");
  // The table builders link their converter: the program's bytes are all of it.
  inputs.AddField(job->program_hash);
  for (std::string_view table : info.tables) {
    TableInput input;
    input.name = std::string(table);
    job->problem = TableTooLarge(Joined(job->folder, table), Shown(info, table));
    if (!job->problem.empty()) return;
    std::string error;
    std::optional<std::string> bytes =
        ReadStillTable(Joined(job->folder, table), Shown(info, table),
                       [](const std::string& text) { platform::WriteError(text); }, &error);
    if (!error.empty()) {
      job->problem = "can't read " + Shown(info, table) + ": " + error;
      return;
    }
    input.present = bytes.has_value();
    if (input.present) {
      input.read_hash = HashOf(*bytes);
      input.bytes = options_.scrub ? ScrubbedCopy(std::move(*bytes)) : std::move(*bytes);
    }
    inputs.AddField(input.name);
    inputs.AddField(!input.present ? std::string("missing")
                    : options_.scrub ? HashOf(input.bytes) : input.read_hash);
    if (!input.present) job->missing.push_back(Shown(info, table));
    if (input.present && input.bytes.empty()) job->empty.push_back(Shown(info, table));
    job->tables.push_back(std::move(input));
  }
  job->inputs = inputs.Hex();
}

// The first of the builder's tables that is no longer as it was read (saved
// again while the builder ran), as the user knows it; empty when none.
std::string Baker::ChangedTable(const Job& job) const {
  for (const TableInput& table : job.tables) {
    if (TableDiffers(Joined(job.folder, table.name), table.present, table.read_hash)) {
      return Shown(*job.info, table.name);
    }
  }
  return std::string();
}

// Whether a prepared builder can run: not when its folder is missing
// (skipped) or it cannot be started at all (failed, with the reason).
bool Runnable(Job* job) {
  if (job->status == Status::kSkipped && !job->reason.empty()) return false;
  if (!job->problem.empty()) {
    job->status = Status::kFailed;
    job->reason = job->problem;
    return false;
  }
  return true;
}

std::vector<Job> Baker::Prepare() {
  std::vector<Job> jobs;
  for (const BuilderInfo& info : Builders()) {
    Job job;
    job.info = &info;
    job.folder = Joined(data_, info.folder);
    std::error_code error;
    if (!fs::is_directory(job.folder, error)) {
      job.status = Status::kSkipped;
      job.reason = NoFolderReason(data_, shown_data_, info.folder);
    } else {
      PrepareJob(&job);
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

void Baker::RunJob(Job* job, const std::string& scratch_root, bool keep_databases) {
  reporter_->Started(*job);
  const Clock::time_point start = Clock::now();
  job->work = Joined(scratch_root, job->info->folder);
  // Its tables are compared with what it was given once it ends (only the
  // builders that ran, so a run with nothing to do costs nothing more): a
  // table saved meanwhile, perhaps half written when it was read, runs the
  // builder again on the table as it is now.
  for (int run = 1;; ++run) {
    if (!RunOnce(job, keep_databases) || Stopping()) break;
    const std::string changed = ChangedTable(*job);
    if (changed.empty()) break;
    if (run == kMostRuns) {
      job->status = Status::kFailed;
      job->has_database = false;
      job->reason = changed + " kept changing while it was read";
      break;
    }
    ReadInputs(job);
    if (!job->problem.empty()) {
      job->status = Status::kFailed;
      job->has_database = false;
      job->reason = job->problem;
      break;
    }
  }
  job->seconds = SecondsSince(start);
  if (Stopping()) {
    // Ended with bake: nothing of it is kept, shown or recorded.
    RemoveScratch(job->work);
    return;
  }
  if (!options_.check) {
    Finish(job);
    RemoveScratch(job->work);
  }
  reporter_->Finished(*job);
}

// Stages the builder's tables in its scratch folder, runs it there and takes
// what came of it. False when it could not be run at all.
bool Baker::RunOnce(Job* job, bool keep_databases) {
  const BuilderInfo& info = *job->info;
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
  RemoveScratch(job->work);
  fs::create_directories(tables_dir, error);
  fs::create_directories(out_dir, error);
  bool staged = !error;
  for (const TableInput& table : job->tables) {
    if (table.present && staged) staged = WriteWhole(Joined(tables_dir, table.name), table.bytes);
  }
  if (!staged) {
    job->reason = "can't prepare its scratch folder " + job->work;
    return false;
  }
  const std::string stdout_path = Joined(job->work, "stdout.txt");
  const std::string stderr_path = Joined(job->work, "stderr.txt");
  const std::string diagnostics_path = Joined(job->work, "diagnostics.jsonl");
  platform::ChildSetup setup{tables_dir, stdout_path, stderr_path};
  setup.environment = {{kDiagnosticsVariable, diagnostics_path}};
  setup.stop_with_parent = true;
  const platform::ProcessResult run = platform::RunChild(job->program, {out_dir}, setup);
  if (Stopping()) {
    // Ended with bake: nothing of it is kept, shown or recorded.
    job->reason = "stopped";
    return false;
  }
  const ShownPaths shown(info, tables_dir, ShownTables(info), out_dir,
                         options_.check ? std::string("<scratch>") : shown_out_);
  TakeMessages(job, ReadOrEmpty(stderr_path), diagnostics_path, shown);
  const Stamp database = StampOf(Joined(out_dir, info.database));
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
    // Its own last words, when it said nothing on standard error.
    if (job->messages.empty()) {
      std::vector<std::string> said = Lines(ReadOrEmpty(stdout_path));
      const size_t from = said.size() > 4 ? said.size() - 4 : 0;
      for (size_t i = from; i < said.size(); ++i) {
        if (!said[i].empty()) job->messages.push_back(said[i]);
      }
    }
  } else {
    job->status = Status::kWritten;
  }
  if (job->status == Status::kWritten || keep_databases) {
    job->has_database = written;
    job->database_size = database.size;
  }
  return true;
}

void Baker::Finish(Job* job) {
  const BuilderInfo& info = *job->info;
  const std::string stdout_text = ReadOrEmpty(Joined(job->work, "stdout.txt"));
  // The log: the builder's standard output, whole, replaced in one step.
  platform::OutputFile log;
  const std::string log_path = Joined(Joined(meta_, "logs"), std::string(info.program) + ".log");
  if (log.Create(log_path) && log.Write(stdout_text.data(), stdout_text.size())) log.Commit();

  const std::string target = Joined(out_, info.database);
  if (job->status != Status::kWritten) {
    const Stamp old = StampOf(target);
    if (old.exists) job->aside = std::string(info.database) + " of an earlier run kept";
    return;
  }
  const std::string bytes = ReadOrEmpty(Joined(Joined(job->work, "out"), info.database));
  const int moved = platform::MoveOutputOver(Joined(Joined(job->work, "out"), info.database), target);
  if (moved != 0) {
    job->status = Status::kFailed;
    job->has_database = false;
    job->reason = "can't move its database into " + shown_out_ + ": " + platform::ErrorText(moved);
    return;
  }
  std::lock_guard<std::mutex> lock(state_mutex_);
  BuilderState& entry = state_.builders[std::string(info.program)];
  entry.inputs = job->inputs;
  entry.database_hash = HashOf(bytes);
  entry.database_size = bytes.size();
  entry.messages = job->messages;
  entry.findings = job->findings;
  entry.missing = job->missing;
  if (!state_.Save(Joined(meta_, "state.json"))) {
    job->aside = "its state could not be recorded: it runs again next time";
  }
}

void Baker::RunJobs(std::vector<Job*> jobs, const std::string& scratch_root, bool keep_databases) {
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size() && !Stopping(); i = next++) {
      RunJob(jobs[i], scratch_root, keep_databases);
    }
  };
  const int count = std::min<int>(jobs_, static_cast<int>(jobs.size()));
  std::vector<std::thread> threads;
  for (int i = 1; i < count; ++i) threads.emplace_back(worker);
  worker();
  for (std::thread& thread : threads) thread.join();
}

std::vector<Finding> Baker::ReferencesIn(const std::string& root, const std::vector<Job>& jobs) {
  return CheckReferences([&](std::string_view folder, std::string_view table) -> std::string {
    for (const Job& job : jobs) {
      if (job.info->folder != folder) continue;
      if (job.status == Status::kSkipped) return std::string();
      return Joined(Joined(Joined(root, folder), "tables"), table);
    }
    return std::string();
  });
}

// Stages every present builder's tables under `root`/<folder>/tables, as the
// builders see them, for the reference check of a build.
void StageTables(const std::string& root, const std::vector<Job>& jobs) {
  for (const Job& job : jobs) {
    if (job.status == Status::kSkipped || job.tables.empty()) continue;
    const std::string dir = Joined(Joined(root, job.info->folder), "tables");
    std::error_code error;
    fs::create_directories(dir, error);
    for (const TableInput& table : job.tables) {
      if (table.present) WriteWhole(Joined(dir, table.name), table.bytes);
    }
  }
}

int Baker::Strictness(const std::vector<Job>& jobs, const std::vector<Finding>& findings) const {
  if (!options_.strict) return kAllBuilt;
  for (const Job& job : jobs) {
    if (job.warnings() > 0 || !job.missing.empty() || !job.empty.empty()) return kSomethingFailed;
  }
  return findings.empty() ? kAllBuilt : kSomethingFailed;
}

void Baker::PrintJson(const std::vector<Job>& jobs, const std::vector<Finding>& findings,
                      int status, double seconds) const {
  RunReport report;
  report.check = options_.check;
  report.data = shown_data_;
  report.out = shown_out_;
  for (const Job& job : jobs) report.builders.push_back(&job);
  report.references = findings;
  report.exit_status = status;
  report.seconds = seconds;
  const std::string text = JsonReport(report);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

int Baker::BuildRound(bool first_round) {
  const Clock::time_point start = Clock::now();
  OutputLock lock;
  if (!lock.Take(Joined(meta_, "lock"), shown_out_, options_.no_wait, &trouble_)) {
    return Stopping() ? kStopped : kTrouble;
  }
  // Scratch folders of runs that were killed: no other bake is building here
  // now (a builder such a run left behind may still hold its own folder on
  // Windows, so this round's scratch folder has a name of its own).
  const std::string work_root = Joined(meta_, "work");
  RemoveScratch(work_root);
  const std::string scratch_root = Joined(
      work_root, "run-" + std::to_string(platform::CurrentProcessId()) + "-" + std::to_string(rounds_++));
  const std::string unread_state = state_.Load(Joined(meta_, "state.json"));
  if (!unread_state.empty()) {
    platform::WriteError("bake: " + Joined(Joined(shown_out_, ".bake"), "state.json") + ": " +
                         unread_state + "; building everything\n");
  }
  program_hashes_.clear();  // a watched round sees programs rebuilt meanwhile

  std::vector<Job> jobs = Prepare();
  std::vector<Job*> to_run;
  for (Job& job : jobs) {
    if (!Runnable(&job)) continue;
    const auto recorded = state_.builders.find(std::string(job.info->program));
    const std::string database = Joined(out_, job.info->database);
    if (!options_.force && recorded != state_.builders.end() &&
        recorded->second.inputs == job.inputs) {
      const Stamp stamp = StampOf(database);
      if (stamp.exists && stamp.size == recorded->second.database_size &&
          HashOf(ReadOrEmpty(database)) == recorded->second.database_hash) {
        job.status = Status::kUnchanged;
        job.has_database = true;
        job.database_size = stamp.size;
        job.messages = recorded->second.messages;
        job.findings = recorded->second.findings;
        continue;
      }
    }
    to_run.push_back(&job);
  }
  if (!first_round && to_run.empty() && !last_round_failed_) {
    lock.Release();
    return -1;  // nothing to do: a watch round says nothing
  }
  reporter_->SetTotal(to_run.size());
  // The lines of builders that are not run come first, in list order.
  for (Job& job : jobs) {
    if (std::find(to_run.begin(), to_run.end(), &job) == to_run.end()) reporter_->Finished(job);
  }
  RunJobs(to_run, scratch_root, false);
  reporter_->Done();
  if (Stopping()) {
    RemoveScratch(work_root);
    return kStopped;
  }

  std::vector<Finding> findings;
  if (options_.strict) {
    const std::string refs_root = Joined(scratch_root, "references");
    StageTables(refs_root, jobs);
    findings = ReferencesIn(refs_root, jobs);
  }
  RemoveScratch(work_root);
  lock.Release();

  Totals totals;
  for (const Job& job : jobs) totals.Add(job);
  last_round_failed_ = totals.failed > 0;
  // Errors are a broken build, also when the builder wrote its database.
  int status = totals.failed > 0 || totals.errors > 0 ? kSomethingFailed : kAllBuilt;
  status = std::max(status, Strictness(jobs, findings));
  const double seconds = SecondsSince(start);
  if (options_.json) {
    PrintJson(jobs, findings, status, seconds);
    return status;
  }
  std::string text;
  for (const Finding& finding : findings) text += finding.text + "\n";
  text += "bake: " + TotalsText(totals);
  if (options_.strict) {
    text += ", " + Plural(static_cast<int>(findings.size()), "reference finding",
                          "reference findings");
  }
  text += "; " + SecondsText(seconds) + " -> " + shown_out_;
  if (status == kSomethingFailed && totals.failed == 0) {
    text += totals.errors > 0 ? " (failed: builder errors)" : " (failed: --strict)";
  }
  text += "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return status;
}

int Baker::CheckRun() {
  const Clock::time_point start = Clock::now();
  std::string scratch_root;
  if (const int error = MakeCheckScratch(&scratch_root); error != 0) {
    trouble_.Say("can't make a private scratch folder in the temporary folder: " +
                 platform::ErrorText(error));
    return kTrouble;
  }
  std::vector<Job> jobs = Prepare();
  std::vector<Job*> to_run;
  for (Job& job : jobs) {
    if (Runnable(&job)) to_run.push_back(&job);
  }
  reporter_->SetTotal(to_run.size());
  RunJobs(to_run, scratch_root, true);
  reporter_->Done();
  if (Stopping()) {
    RemoveScratch(scratch_root);
    return kStopped;
  }
  const std::vector<Finding> findings = ReferencesIn(scratch_root, jobs);
  RemoveScratch(scratch_root);

  int status = kAllBuilt;
  std::string text;
  for (const Job& job : jobs) {
    if (job.status == Status::kFailed) {
      status = kSomethingFailed;
      text += std::string(job.info->program) + ": failed: " + job.reason + "\n";
    }
    if (job.errors() > 0) status = kSomethingFailed;
    for (const std::string& message : job.messages) text += message + "\n";
    // A missing table may be meant (a game without it); it is said under --strict.
    for (const std::string& note : TableNotes(job, options_.strict ? "warning" : nullptr)) {
      text += note + "\n";
    }
  }
  for (const Finding& finding : findings) {
    text += finding.text + "\n";
    if (finding.kind == Finding::Kind::kError) status = kSomethingFailed;
  }
  status = std::max(status, Strictness(jobs, findings));
  if (options_.json) {
    PrintJson(jobs, findings, status, SecondsSince(start));
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  return status;
}

// Spreadsheet programs' lock and backup files, which say nothing of a table.
bool Ignored(const std::string& name) {
  return name.starts_with("~$") || (name.starts_with(".~lock.") && name.ends_with("#")) ||
         name.ends_with(".bak");
}

std::map<std::string, Stamp> Baker::Snapshot() const {
  std::map<std::string, Stamp> snapshot;
  for (const BuilderInfo& info : Builders()) {
    const fs::path folder = fs::path(data_) / std::string(info.folder);
    std::error_code error;
    if (!fs::is_directory(folder, error)) continue;
    snapshot[std::string(info.folder) + "/"] = Stamp{true, 0, 0};
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (Ignored(name)) continue;
      snapshot[std::string(info.folder) + "/" + name] = StampOf(it->path());
    }
  }
  return snapshot;
}

int Baker::Watch(int status) {
  // The tables as they stand are taken before watching is announced: a save
  // made as soon as it is would otherwise count as already seen, and be lost.
  std::map<std::string, Stamp> seen = Snapshot();
  if (!options_.json) {
    std::printf("bake: watching %s for changes (Ctrl-C stops)\n", shown_data_.c_str());
    std::fflush(stdout);
  }
  while (!Stopping()) {
    for (int i = 0; i < 10 && !Stopping(); ++i) platform::SleepMilliseconds(100);
    if (Stopping()) break;
    std::map<std::string, Stamp> now = Snapshot();
    if (now == seen) continue;
    // Wait until the folder is still for a moment: a save is done.
    for (;;) {
      platform::SleepMilliseconds(300);
      std::map<std::string, Stamp> later = Snapshot();
      if (later == now || Stopping()) break;
      now = std::move(later);
    }
    seen = std::move(now);
    const int round = BuildRound(false);
    if (round >= 0) status = round;
  }
  if (!options_.json) std::printf("bake: stopped watching\n");
  return status;
}

int Baker::Run() {
  platform::CatchStopRequests();
  if (!PrepareFolders()) return kTrouble;
  reporter_ = std::make_unique<Reporter>(!options_.json && !options_.check,
                                         !options_.json && platform::StandardOutputIsTerminal());
  const int status = options_.check ? CheckRun() : BuildRound(true);
  if (status == kStopped) {
    const int stopped = platform::StopRequested() == platform::StopRequest::kTerminate
                            ? kTerminated
                            : kInterrupted;
    platform::WriteError("bake: stopped\n");
    if (options_.json) PrintErrorJson(options_.check, stopped, "stopped");
    return stopped;
  }
  if (options_.watch && status != kTrouble) return Watch(status);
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
