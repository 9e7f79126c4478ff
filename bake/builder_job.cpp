// Preparing a round's jobs (builder_job.h): finding each builder's program,
// reading its tables once they hold still, and fingerprinting all of it.
#include "bake/builder_job.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "bake/builder_folder.h"
#include "bake/content_hash.h"
#include "bake/run_files.h"
#include "bake/still_table.h"
#include "bake/table_size_limit.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/program_help.h"
#include "tabscrub/quote_filter.h"

namespace bake {

namespace {

std::string ScrubbedCopy(std::string bytes) {
  // The copy is cut to the length StripQuotes returns, its output written over the same buffer.
  bytes.resize(tabscrub::StripQuotes(bytes.data(), bytes.size(), bytes.data()));
  return bytes;
}

}  // namespace

std::string ShownTable(const BuilderInfo& info, std::string_view table) {
  return std::string(info.folder) + "/" + std::string(table);
}

std::vector<Job> PrepareJobs(const std::string& data, const std::string& shown_data, bool scrub,
                             const std::function<std::string(const std::string&)>& hash_of_program) {
  std::vector<Job> jobs;
  // Every builder gets a job, in Builders() order, so a skipped or failed builder still has its
  // line.
  for (const BuilderInfo& info : Builders()) {
    Job job;
    job.info = &info;
    job.folder = Joined(data, info.folder);
    std::error_code error;
    if (!std::filesystem::is_directory(job.folder, error)) {
      job.status = Status::kSkipped;
      job.reason = NoFolderReason(data, shown_data, info.folder);
    } else if (job.program = platform::FindProgram(std::string(info.program)); job.program.empty()) {
      job.problem = "the program " + std::string(info.program) +
                    " is neither beside bake nor on the PATH";
    } else {
      job.program_hash = hash_of_program(job.program);
      ReadInputs(&job, scrub);
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

void ReadInputs(Job* job, bool scrub) {
  const BuilderInfo& info = *job->info;
  // Everything is cleared first, so reading the same job again starts afresh.
  job->tables.clear();
  job->missing.clear();
  job->empty.clear();
  job->problem.clear();
  ContentHash inputs;
  // Each of the toolkit version, the scrub setting and the program hash goes into the fingerprint,
  // so a change to any one gives new inputs and TakeUnchanged lets the builder run.
  inputs.AddField(platform::ToolkitVersion());
  inputs.AddField(scrub ? "scrub" : "as saved");
  // The table builders link their converter: the program's bytes are all of it.
  inputs.AddField(job->program_hash);
  for (std::string_view table : info.tables) {
    TableInput input;
    input.name = std::string(table);
    job->problem = TableTooLarge(Joined(job->folder, table), ShownTable(info, table));
    // A table that is too large or unreadable stops the reading with a problem; job->inputs is
    // then left unset, and Runnable fails the job.
    if (!job->problem.empty()) return;
    std::string error;
    std::optional<std::string> bytes =
        ReadStillTable(Joined(job->folder, table), ShownTable(info, table),
                       [](const std::string& text) { platform::WriteError(text); }, &error);
    if (!error.empty()) {
      job->problem = "can't read " + ShownTable(info, table) + ": " + error;
      return;
    }
    // A table without bytes is missing, not an error, and enters the fingerprint as the text
    // "missing".
    input.present = bytes.has_value();
    if (input.present) {
      // read_hash is always taken from the bytes as read, for ChangedTable's later comparison. A
      // scrubbed job's fingerprint instead hashes the scrubbed bytes, so an edit that scrubbing
      // removes does not make it run.
      input.read_hash = HashOf(*bytes);
      input.bytes = scrub ? ScrubbedCopy(std::move(*bytes)) : std::move(*bytes);
    }
    inputs.AddField(input.name);
    inputs.AddField(!input.present ? std::string("missing")
                    : scrub        ? HashOf(input.bytes)
                                   : input.read_hash);
    if (!input.present) job->missing.push_back(ShownTable(info, table));
    // Emptiness is judged after scrubbing.
    if (input.present && input.bytes.empty()) job->empty.push_back(ShownTable(info, table));
    job->tables.push_back(std::move(input));
  }
  job->inputs = inputs.Hex();
}

std::string ChangedTable(const Job& job) {
  for (const TableInput& table : job.tables) {
    // The first table in list order whose file no longer matches what was read; "" when none.
    if (TableDiffers(Joined(job.folder, table.name), table.present, table.read_hash)) {
      return ShownTable(*job.info, table.name);
    }
  }
  return std::string();
}

bool Runnable(Job* job) {
  // Only a skipped job with a reason is passed over quietly; a problem makes the job failed, with
  // the problem as its reason.
  if (job->status == Status::kSkipped && !job->reason.empty()) return false;
  if (!job->problem.empty()) {
    job->status = Status::kFailed;
    job->reason = job->problem;
    return false;
  }
  return true;
}

}  // namespace bake
