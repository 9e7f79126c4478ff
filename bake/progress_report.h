// What a build shows while it runs: each builder's lines (builder_report.h)
// printed whole as soon as it ends, never mixed with another's, so with
// several workers they come in the order the builders end (list order when
// the jobs run one after another); on a terminal a status line below them
// names the builders still running. The builders end on the workers, so
// every call takes the report's lock.
#ifndef BAKE_BAKE_PROGRESS_REPORT_H_
#define BAKE_BAKE_PROGRESS_REPORT_H_

#include <cstddef>
#include <mutex>
#include <set>
#include <string>

#include "bake/builder_report.h"

namespace bake {

// Writes `text` whole on standard output, at once.
void PrintOut(const std::string& text);

class ProgressReport {
 public:
  // Prints the builders' lines when `print_lines` (not when a report comes
  // at the end); the status line when `live`.
  ProgressReport(bool print_lines, bool live) : print_lines_(print_lines), live_(live) {}

  void Started(const BuilderOutcome& outcome);
  void Finished(const BuilderOutcome& outcome);
  void SetTotal(size_t total) { total_ = total; }
  void Done();

 private:
  void DrawStatus();
  void ClearStatus();

  const bool print_lines_;
  const bool live_;
  std::mutex mutex_;
  std::set<std::string> running_;
  size_t done_ = 0;
  size_t total_ = 0;
  bool status_shown_ = false;
};

}  // namespace bake

#endif  // BAKE_BAKE_PROGRESS_REPORT_H_
