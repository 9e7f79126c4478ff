// What `bake` says of each builder on the terminal: one status line of one
// format for every outcome, the builder's own messages under it, bake's
// notes on its missing and empty tables, and the run's totals.
//
//   talentbake   written     0.05 s  perks.pdb 1,903 bytes (0.02% of the 10,000,000-byte limit); 1 warning
//   gearbake     failed      0.40 s  exit status 255; 10 errors; items.idb of an earlier run kept
//   switchbake   skipped          -  no folder data/switchbake
#ifndef BAKE_BAKE_BUILDER_REPORT_H_
#define BAKE_BAKE_BUILDER_REPORT_H_

#include <string>
#include <vector>

#include "bake/builder_findings.h"
#include "bake/builder_set.h"

namespace bake {

enum class Status { kWritten, kUnchanged, kFailed, kSkipped };

const char* StatusWord(Status status);

// One builder's outcome as it is reported.
struct BuilderOutcome {
  const BuilderInfo* info = nullptr;
  Status status = Status::kSkipped;
  bool ran = false;      // it was run (its time is shown)
  double seconds = 0;
  std::string reason;    // why it failed or was skipped
  std::string aside;     // what became of its database besides: "perks.pdb of an earlier run kept"
  std::vector<std::string> messages;      // its standard error, paths as in the data folder
  std::vector<BuilderFinding> findings;   // what it found, texts as in `messages`
  std::vector<std::string> missing;       // its missing tables, as "<folder>/<table>"
  std::vector<std::string> empty;         // its tables of 0 bytes, the same way
  bool has_database = false;
  unsigned long long database_size = 0;

  int warnings() const;
  int errors() const;
};

// The builder's line, its messages and bake's notes, each ending in a line feed.
std::string StatusLine(const BuilderOutcome& outcome);
std::string BuilderLines(const BuilderOutcome& outcome);

// bake's own lines on a builder's missing tables (of the kind
// `missing_kind`, "note" or "warning"; none when null) and empty tables,
// without indent or line feed.
std::vector<std::string> TableNotes(const BuilderOutcome& outcome, const char* missing_kind);

// The counts of a run.
struct Totals {
  int written = 0, unchanged = 0, failed = 0, skipped = 0;
  int errors = 0, warnings = 0, missing = 0, empty = 0;
  void Add(const BuilderOutcome& outcome);
};

// "1 written, 1 unchanged, 0 failed, 6 skipped; 2 errors, 1 warning, 1 missing table"
std::string TotalsText(const Totals& totals);

// "2 errors, 1 warning"; empty when there are neither.
std::string CountsText(int errors, int warnings);

// "0.13 s"
std::string SecondsText(double seconds);

// "1 warning", "2 warnings".
std::string Plural(int n, const char* one, const char* many);

}  // namespace bake

#endif  // BAKE_BAKE_BUILDER_REPORT_H_
