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

#include <nlohmann/json.hpp>

#include "bake/build_state.h"
#include "bake/builder_folder.h"
#include "bake/builder_programs.h"
#include "bake/builder_set.h"
#include "bake/content_hash.h"
#include "bake/folder_nesting.h"
#include "bake/references.h"
#include "bake/scratch_folder.h"
#include "bake/set_up_trouble.h"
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

// "1,234,567"
std::string WithThousands(unsigned long long n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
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

// Reads a table whole, read again when it changed meanwhile (a spreadsheet
// saving it): the bytes handed on are always one saved version. Empty when
// missing; *error set when it exists but cannot be read.
std::optional<std::string> ReadTableStable(const std::string& path, std::string* error) {
  for (int attempt = 0;; ++attempt) {
    const Stamp before = StampOf(path);
    std::string bytes;
    int code = 0;
    const bool read = platform::ReadSharedFile(path, &bytes, &code);
    if (!read) {
      if (platform::IsFileNotFound(code)) return std::nullopt;
      if (attempt >= 5) {
        *error = platform::ErrorText(code);
        return std::nullopt;
      }
    } else if (StampOf(path) == before && before.exists) {
      return bytes;
    } else if (attempt >= 20) {
      return bytes;  // still changing after four seconds: the last read is taken
    }
    platform::SleepMilliseconds(200);
  }
}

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

enum class Status { kWritten, kUnchanged, kFailed, kSkipped };

const char* StatusWord(Status status) {
  switch (status) {
    case Status::kWritten:
      return "written";
    case Status::kUnchanged:
      return "unchanged";
    case Status::kFailed:
      return "failed";
    case Status::kSkipped:
      return "skipped";
  }
  return "";
}

struct TableInput {
  std::string name;
  bool present = false;
  std::string bytes;
};

struct Job {
  const BuilderInfo* info = nullptr;
  std::string folder;    // <DATA>/<folder>
  std::string program;   // its path; empty when not found
  std::vector<TableInput> tables;
  std::string inputs;    // the fingerprint
  std::string problem;   // why it cannot run at all

  // The outcome.
  Status status = Status::kSkipped;
  std::string reason;
  double seconds = 0;
  std::vector<std::string> messages;  // its standard error, paths as in the data folder
  std::vector<std::string> missing;   // its missing tables, as "<folder>/<table>"
  int warnings = 0;
  int errors = 0;
  bool has_database = false;
  unsigned long long database_size = 0;
  std::string work;      // its scratch folder
};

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

// The builder's standard error with table names as the data folder has
// them ("talentbake/Perks.txt:3: warning: ...") and the scratch folders'
// paths as the user knows them.
void TakeMessages(Job* job, const std::string& err, const std::string& tables_dir,
                  const std::string& out_dir, const std::string& shown_out) {
  for (std::string line : Lines(err)) {
    if (line.empty() || IsRunSummary(line)) continue;
    ReplaceAll(&line, platform::WithDirectorySeparator(tables_dir), "");
    ReplaceAll(&line, out_dir, shown_out);
    for (std::string_view table : job->info->tables) {
      const std::string name(table);
      if (line.starts_with(name + ":")) line = Shown(*job->info, table) + line.substr(name.size());
      ReplaceAll(&line, "\"" + name + "\"", "\"" + Shown(*job->info, table) + "\"");
    }
    if (line.find(": warning: ") != std::string::npos) ++job->warnings;
    if (line.starts_with("ERROR") || line.find(": error: ") != std::string::npos) ++job->errors;
    job->messages.push_back(std::move(line));
  }
}

// ---- What the user sees -----------------------------------------------------------------

class Reporter {
 public:
  Reporter(const Options& options, bool live) : options_(options), live_(live) {}

  void Started(const Job& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    running_.insert(std::string(job.info->program));
    DrawStatus();
  }

  // A builder's line and its messages, printed whole.
  void Finished(const Job& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only builders that ran count toward the status line's "done".
    if (running_.erase(std::string(job.info->program)) > 0) ++done_;
    if (options_.json || options_.check) return;
    ClearStatus();
    std::string text = Line(job);
    for (const std::string& message : job.messages) text += "    " + message + "\n";
    for (const std::string& missing : job.missing) {
      text += "    " + missing + ": note: the table is missing; the builder reads it as empty\n";
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    DrawStatus();
  }

  void SetTotal(size_t total) { total_ = total; }

  void Done() {
    std::lock_guard<std::mutex> lock(mutex_);
    ClearStatus();
  }

 private:
  std::string Line(const Job& job) const {
    char name[32];
    std::snprintf(name, sizeof name, "%-13s%-10s", std::string(job.info->program).c_str(),
                  StatusWord(job.status));
    std::string line = name;
    if (job.status == Status::kSkipped) return line + job.reason + "\n";
    line += (job.status == Status::kUnchanged ? std::string("     -  ")
                                              : Fixed(job.seconds, 2) + " s  ");
    if (job.has_database) {
      line += std::string(job.info->database) + " " + WithThousands(job.database_size) +
              " bytes (" + Fixed(100.0 * static_cast<double>(job.database_size) / kDatabaseLimit, 2) +
              "% of the 10,000,000-byte limit)";
    }
    if (job.warnings > 0) line += ", " + Plural(job.warnings, "warning", "warnings");
    if (!job.reason.empty()) line += (job.has_database ? "; " : "") + job.reason;
    return line + "\n";
  }

  void DrawStatus() {
    if (!live_ || options_.json || running_.empty()) return;
    std::string text = "\r\x1b[K[" + std::to_string(done_) + "/" + std::to_string(total_) +
                       "] running:";
    for (const std::string& name : running_) text += " " + name;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    shown_ = true;
  }

  void ClearStatus() {
    if (!shown_) return;
    std::fputs("\r\x1b[K", stdout);
    shown_ = false;
  }

  const Options& options_;
  const bool live_;
  std::mutex mutex_;
  std::set<std::string> running_;
  size_t done_ = 0;
  size_t total_ = 0;
  bool shown_ = false;
};

// Whether Ctrl-C or a termination request came: the builders are ended
// already (they were started to stop with bake); the run records nothing more.
bool Stopping() { return platform::StopRequested() != platform::StopRequest::kNone; }

// What a round or a check returns when it was stopped.
constexpr int kStopped = -2;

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
  void RunJobs(std::vector<Job*> jobs, const std::string& scratch_root, bool keep_databases);
  void RunJob(Job* job, const std::string& scratch_root, bool keep_databases);
  void Finish(Job* job);  // build mode: database into OUT, state, log
  std::string HashOfProgram(const std::string& path);
  int Strictness(const std::vector<Job>& jobs, const std::vector<Finding>& findings) const;
  std::vector<Finding> ReferencesIn(const std::string& root, const std::vector<Job>& jobs);
  void PrintJson(const std::vector<Job>& jobs, const std::vector<Finding>& findings, int status,
                 double seconds) const;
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
  ContentHash inputs;
  inputs.AddField(platform::ToolkitVersion());
  inputs.AddField(options_.scrub ? "scrub" : "as saved");
  // The table builders link their converter: the program's bytes are all of it.
  inputs.AddField(HashOfProgram(job->program));
  for (std::string_view table : info.tables) {
    TableInput input;
    input.name = std::string(table);
    job->problem = TableTooLarge(Joined(job->folder, table), Shown(info, table));
    if (!job->problem.empty()) return;
    std::string error;
    std::optional<std::string> bytes = ReadTableStable(Joined(job->folder, table), &error);
    if (!error.empty()) {
      job->problem = "can't read " + Shown(info, table) + ": " + error;
      return;
    }
    input.present = bytes.has_value();
    if (input.present) input.bytes = options_.scrub ? ScrubbedCopy(std::move(*bytes)) : std::move(*bytes);
    inputs.AddField(input.name);
    inputs.AddField(input.present ? HashOf(input.bytes) : std::string("missing"));
    if (!input.present) job->missing.push_back(Shown(info, table));
    job->tables.push_back(std::move(input));
  }
  job->inputs = inputs.Hex();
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
  const BuilderInfo& info = *job->info;
  reporter_->Started(*job);
  const Clock::time_point start = Clock::now();
  job->work = Joined(scratch_root, info.folder);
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
    job->status = Status::kFailed;
    job->reason = "can't prepare its scratch folder " + job->work;
  } else {
    const std::string stdout_path = Joined(job->work, "stdout.txt");
    const std::string stderr_path = Joined(job->work, "stderr.txt");
    platform::ChildSetup setup{tables_dir, stdout_path, stderr_path};
    setup.stop_with_parent = true;
    const platform::ProcessResult run = platform::RunChild(job->program, {out_dir}, setup);
    if (Stopping()) {
      // Ended with bake: nothing of it is kept, shown or recorded.
      job->status = Status::kFailed;
      job->reason = "stopped";
      RemoveScratch(job->work);
      return;
    }
    job->seconds = SecondsSince(start);
    TakeMessages(job, ReadOrEmpty(stderr_path), tables_dir, out_dir,
                 options_.check ? std::string("<scratch>") : shown_out_);
    const Stamp database = StampOf(Joined(out_dir, info.database));
    const bool written = database.exists;
    using Outcome = platform::ProcessResult::Outcome;
    if (run.outcome == Outcome::kNotStarted) {
      job->status = Status::kFailed;
      job->reason = "can't start " + job->program + ": " + platform::ErrorText(run.error);
    } else if (run.outcome == Outcome::kSignaled) {
      job->status = Status::kFailed;
      job->reason = "ended by signal " + std::to_string(run.signal);
    } else if (run.exit_code != 0 || !written) {
      job->status = Status::kFailed;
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
    if (!options_.check) Finish(job);
  }
  if (!options_.check) RemoveScratch(job->work);
  reporter_->Finished(*job);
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
    if (old.exists) {
      job->reason += "; " + std::string(info.database) + " of an earlier run kept";
    }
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
  entry.missing = job->missing;
  if (!state_.Save(Joined(meta_, "state.json"))) {
    job->reason = "(its state could not be recorded: it runs again next time)";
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
    if (job.warnings > 0 || !job.missing.empty()) return kSomethingFailed;
  }
  return findings.empty() ? kAllBuilt : kSomethingFailed;
}

nlohmann::json WarningJson(const std::string& line) {
  // "<file>:<line>: warning: column K "Cost": ..."
  nlohmann::json entry;
  entry["text"] = line;
  const size_t kind = line.find(": warning: ");
  const size_t text_at = kind == std::string::npos ? line.find(": error: ") : kind;
  if (text_at == std::string::npos) return entry;
  const std::string where = line.substr(0, text_at);
  const size_t colon = where.find(':');
  entry["file"] = where.substr(0, colon);
  entry["line"] = colon == std::string::npos ? 0 : std::atoi(where.c_str() + colon + 1);
  const std::string message = line.substr(line.find(": ", text_at + 2) + 2);
  entry["message"] = message;
  if (message.starts_with("column ")) {
    const size_t end = message.find(' ', 7);
    entry["column"] = message.substr(7, end - 7);
  }
  return entry;
}

void Baker::PrintJson(const std::vector<Job>& jobs, const std::vector<Finding>& findings,
                      int status, double seconds) const {
  nlohmann::json report;
  report["command"] = options_.check ? "check" : "build";
  report["data"] = shown_data_;
  if (!options_.check) report["out"] = shown_out_;
  nlohmann::json builders = nlohmann::json::array();
  for (const Job& job : jobs) {
    nlohmann::json entry;
    entry["builder"] = job.info->program;
    entry["status"] = StatusWord(job.status);
    entry["seconds"] = job.seconds;
    if (!job.reason.empty()) entry["reason"] = job.reason;
    nlohmann::json warnings = nlohmann::json::array();
    nlohmann::json messages = nlohmann::json::array();
    for (const std::string& message : job.messages) {
      if (message.find(": warning: ") != std::string::npos) {
        warnings.push_back(WarningJson(message));
      } else {
        messages.push_back(message);
      }
    }
    entry["warnings"] = warnings;
    entry["messages"] = messages;
    entry["missing_tables"] = job.missing;
    if (job.has_database) {
      entry["database"] = {
          {"file", job.info->database},
          {"size", job.database_size},
          {"share_of_limit", static_cast<double>(job.database_size) / kDatabaseLimit}};
    }
    builders.push_back(entry);
  }
  report["builders"] = builders;
  nlohmann::json references = nlohmann::json::array();
  for (const Finding& finding : findings) {
    nlohmann::json entry = WarningJson(finding.text);
    entry["kind"] = finding.kind == Finding::Kind::kError ? "error" : "warning";
    references.push_back(entry);
  }
  report["references"] = references;
  report["seconds"] = seconds;
  report["exit_status"] = status;
  const std::string text =
      report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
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
        for (const std::string& message : job.messages) {
          if (message.find(": warning: ") != std::string::npos) ++job.warnings;
        }
        continue;
      }
    }
    to_run.push_back(&job);
  }
  if (!first_round && to_run.empty()) {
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

  int written = 0, unchanged = 0, failed = 0, skipped = 0, warnings = 0, missing = 0;
  for (const Job& job : jobs) {
    written += job.status == Status::kWritten;
    unchanged += job.status == Status::kUnchanged;
    failed += job.status == Status::kFailed;
    skipped += job.status == Status::kSkipped;
    warnings += job.warnings;
    missing += static_cast<int>(job.missing.size());
  }
  int status = failed > 0 ? kSomethingFailed : kAllBuilt;
  status = std::max(status, Strictness(jobs, findings));
  const double seconds = SecondsSince(start);
  if (options_.json) {
    PrintJson(jobs, findings, status, seconds);
    return status;
  }
  std::string text;
  for (const Finding& finding : findings) text += finding.text + "\n";
  text += "bake: " + std::to_string(written) + " written, " + std::to_string(unchanged) +
          " unchanged, " + std::to_string(failed) + " failed, " + std::to_string(skipped) +
          " skipped; " + Plural(warnings, "warning", "warnings");
  if (missing > 0) text += ", " + Plural(missing, "missing table", "missing tables");
  if (options_.strict) {
    text += ", " + Plural(static_cast<int>(findings.size()), "reference finding",
                          "reference findings");
  }
  text += "; " + Fixed(seconds, 2) + " s -> " + shown_out_;
  if (options_.strict && status == kSomethingFailed && failed == 0) text += " (failed: --strict)";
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
    if (job.errors > 0) status = kSomethingFailed;
    for (const std::string& message : job.messages) text += message + "\n";
    if (options_.strict) {
      for (const std::string& missing : job.missing) {
        text += missing + ": warning: the table is missing; the builder reads it as empty\n";
      }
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
  reporter_ = std::make_unique<Reporter>(options_, platform::StandardOutputIsTerminal());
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
