// The lines a build prints while it runs, and the live status line
// (progress_report.h).
#include "bake/progress_report.h"

#include <cstdio>

namespace bake {

void PrintOut(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void ProgressReport::Started(const BuilderOutcome& outcome) {
  std::lock_guard<std::mutex> lock(mutex_);
  running_.insert(std::string(outcome.info->program));
  DrawStatus();
}

void ProgressReport::Finished(const BuilderOutcome& outcome) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only builders that ran count toward the status line's "done".
  if (running_.erase(std::string(outcome.info->program)) > 0) ++done_;
  if (!print_lines_) return;
  ClearStatus();
  PrintOut(BuilderLines(outcome));
  DrawStatus();
}

void ProgressReport::Done() {
  std::lock_guard<std::mutex> lock(mutex_);
  ClearStatus();
}

void ProgressReport::DrawStatus() {
  if (!live_ || running_.empty()) return;
  std::string text = "\r\x1b[K[" + std::to_string(done_) + "/" + std::to_string(total_) +
                     "] running:";
  for (const std::string& name : running_) text += " " + name;
  PrintOut(text);
  status_shown_ = true;
}

void ProgressReport::ClearStatus() {
  if (!status_shown_) return;
  std::fputs("\r\x1b[K", stdout);
  status_shown_ = false;
}

}  // namespace bake
