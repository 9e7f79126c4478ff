// The report `--json` prints instead of the lines: per builder its status,
// time, reason, its warnings and errors with their places (table, line,
// column letter and header, the word and the word meant), its other
// messages, its missing and empty tables and its database; the references
// across tables; the run's time and exit status.
#ifndef BAKE_BAKE_JSON_REPORT_H_
#define BAKE_BAKE_JSON_REPORT_H_

#include <string>
#include <vector>

#include "bake/builder_report.h"
#include "bake/references.h"

namespace bake {

struct RunReport {
  bool check = false;
  std::string data;
  std::string out;  // for a build
  std::vector<const BuilderOutcome*> builders;
  std::vector<ReferenceFinding> references;
  int exit_status = 0;
  double seconds = 0;
};

// The report as text, ending in a line feed.
std::string JsonReport(const RunReport& run);

}  // namespace bake

#endif  // BAKE_BAKE_JSON_REPORT_H_
