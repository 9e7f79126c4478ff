// A builder as one run of bake handles it: the program to start, its tables
// as they were read (each once it held still), the fingerprint of all its
// inputs, and, as a BuilderOutcome, what came of it. A job is prepared on
// the main thread and then belongs to the one worker that runs it, so its
// functions here change nothing but the job.
#ifndef BAKE_BAKE_BUILDER_JOB_H_
#define BAKE_BAKE_BUILDER_JOB_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bake/builder_report.h"
#include "bake/builder_set.h"

namespace bake {

// One of a builder's tables as it was read.
struct TableInput {
  std::string name;
  bool present = false;
  std::string bytes;      // as the builder is given them (after --scrub)
  std::string read_hash;  // of the bytes as read, before --scrub
};

struct Job : BuilderOutcome {
  std::string folder;    // <DATA>/<folder>
  std::string program;   // its path; empty when not found
  std::string program_hash;
  std::vector<TableInput> tables;
  std::string inputs;    // the fingerprint
  std::string problem;   // why it cannot run at all
  std::string work;      // its scratch folder
};

// "talentbake/Perks.txt": a builder's table as the user knows it.
std::string ShownTable(const BuilderInfo& info, std::string_view table);

// A job for every builder of the list, in its order: skipped when its folder
// is not in `data` (`shown_data` as the user named it), else its program
// found (its content hash from `hash_of_program`) and its tables read.
// `scrub`: the tables lose a spreadsheet's quotation marks (--scrub).
std::vector<Job> PrepareJobs(const std::string& data, const std::string& shown_data, bool scrub,
                             const std::function<std::string(const std::string&)>& hash_of_program);

// Reads the builder's tables again and takes the fingerprint of its inputs;
// job->problem says why it cannot run when a table cannot be read.
void ReadInputs(Job* job, bool scrub);

// The first of the builder's tables that is no longer as it was read (saved
// again while the builder ran), as the user knows it; empty when none.
std::string ChangedTable(const Job& job);

// Whether a prepared builder can run: not when its folder is missing
// (skipped) or it cannot be started at all (failed, with the reason).
bool Runnable(Job* job);

}  // namespace bake

#endif  // BAKE_BAKE_BUILDER_JOB_H_
