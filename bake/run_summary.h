// What a run says once its builders are done, and its exit status. A build
// ends in one line of totals ("bake: 1 written, ...; 0.40 s -> out"), after
// the reference findings of --strict; a check prints every builder's
// messages and notes, then the reference findings, and nothing when all is
// clean. Errors fail either; --strict fails on anything a designer should
// look at as well.
#ifndef BAKE_BAKE_RUN_SUMMARY_H_
#define BAKE_BAKE_RUN_SUMMARY_H_

#include <string>
#include <vector>

#include "bake/builder_job.h"
#include "bake/references.h"

namespace bake {

// What --strict makes of a run: kSomethingFailed on any warning, missing or
// empty table or reference finding; else (and without --strict) kAllBuilt.
int StrictStatus(bool strict, const std::vector<Job>& jobs,
                 const std::vector<ReferenceFinding>& findings);

// A build's exit status, and the text that ends it.
struct BuildSummary {
  int status = 0;
  bool failed = false;  // a builder failed
  std::string text;
};
BuildSummary SummarizeBuild(const std::vector<Job>& jobs,
                            const std::vector<ReferenceFinding>& findings, bool strict, double seconds,
                            const std::string& shown_out);

// A check's exit status, and its text.
struct CheckSummary {
  int status = 0;
  std::string text;
};
CheckSummary SummarizeCheck(const std::vector<Job>& jobs,
                            const std::vector<ReferenceFinding>& findings, bool strict);

}  // namespace bake

#endif  // BAKE_BAKE_RUN_SUMMARY_H_
