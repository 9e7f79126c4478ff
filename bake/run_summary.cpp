// The text and exit status that end a build or a check (run_summary.h).
#include "bake/run_summary.h"

#include <algorithm>

#include "bake/bake_run.h"
#include "bake/builder_report.h"

namespace bake {

int StrictStatus(bool strict, const std::vector<Job>& jobs,
                 const std::vector<ReferenceFinding>& findings) {
  if (!strict) return kAllBuilt;
  for (const Job& job : jobs) {
    if (job.warnings() > 0 || !job.missing.empty() || !job.empty.empty()) return kSomethingFailed;
  }
  // Under --strict every reference finding fails the run, warnings as well as errors, but only
  // once no job has already failed it.
  return findings.empty() ? kAllBuilt : kSomethingFailed;
}

BuildSummary SummarizeBuild(const std::vector<Job>& jobs,
                            const std::vector<ReferenceFinding>& findings, bool strict, double seconds,
                            const std::string& shown_out) {
  Totals totals;
  // The totals are summed over every job, so one failed builder or one error anywhere fails the
  // whole build.
  for (const Job& job : jobs) totals.Add(job);
  BuildSummary summary;
  summary.failed = totals.failed > 0;
  // Errors are a broken build, also when the builder wrote its database.
  summary.status = totals.failed > 0 || totals.errors > 0 ? kSomethingFailed : kAllBuilt;
  summary.status = std::max(summary.status, StrictStatus(strict, jobs, findings));
  std::string& text = summary.text;
  // The findings come before the totals line, each on its own line.
  for (const ReferenceFinding& finding : findings) text += finding.text + "\n";
  text += "bake: " + TotalsText(totals);
  // The findings count is shown only under --strict, for example ", 3 reference findings".
  if (strict) {
    text += ", " + Plural(static_cast<int>(findings.size()), "reference finding",
                          "reference findings");
  }
  text += "; " + SecondsText(seconds) + " -> " + shown_out;
  // A reason is added only when no builder failed: errors first, else --strict; for example 0
  // failed, 0 errors and one warning under --strict ends in " (failed: --strict)".
  if (summary.status == kSomethingFailed && totals.failed == 0) {
    text += totals.errors > 0 ? " (failed: builder errors)" : " (failed: --strict)";
  }
  text += "\n";
  return summary;
}

CheckSummary SummarizeCheck(const std::vector<Job>& jobs,
                            const std::vector<ReferenceFinding>& findings, bool strict) {
  CheckSummary summary;
  summary.status = kAllBuilt;
  std::string& text = summary.text;
  for (const Job& job : jobs) {
    // A failed job is named by its program and reason, but its messages are still printed below.
    if (job.status == Status::kFailed) {
      summary.status = kSomethingFailed;
      text += std::string(job.info->program) + ": failed: " + job.reason + "\n";
    }
    if (job.errors() > 0) summary.status = kSomethingFailed;
    for (const std::string& message : job.messages) text += message + "\n";
    // A missing table may be meant (a game without it); it is said under --strict.
    for (const std::string& note : TableNotes(job, strict ? "warning" : nullptr)) {
      text += note + "\n";
    }
  }
  for (const ReferenceFinding& finding : findings) {
    text += finding.text + "\n";
    // Unlike a build, a check fails on a reference error even without --strict; a reference
    // warning fails it only through StrictStatus.
    if (finding.kind == ReferenceFinding::Kind::kError) summary.status = kSomethingFailed;
  }
  summary.status = std::max(summary.status, StrictStatus(strict, jobs, findings));
  return summary;
}

}  // namespace bake
