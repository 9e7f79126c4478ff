#include "buildlib/run_diagnostics.h"

#include <cstdio>

#include "buildlib/table_file_content.h"

namespace buildlib {

void RunDiagnostics::ReportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ReportErrorV(false, format, args);
  va_end(args);
}

void RunDiagnostics::ReportErrorV(bool to_locate, const char* format, va_list args) {
  if (stopped_) return;
  char message[kMaxMessageLength + 1];
  std::vsnprintf(message, sizeof message, format, args);

  std::string text = "ERROR: ";
  text += message;
  if (text.back() != '\n') text += '\n';
  // A quiet run's sink keeps it for nobody.
  Finding finding = Finding::Error();
  if (to_locate) {
    sink_->Hold(std::move(finding), text);
  } else {
    sink_->Tell(std::move(finding), text);
  }

  if (++errors_ >= kMaxErrors) Stop(kStoppedStatus);
}

bool RunDiagnostics::Stop(int status) {
  if (stopped_) return false;
  stopped_ = true;
  stop_status_ = status;
  return !quiet_;
}

void RunDiagnostics::TableMissing(std::string_view file_name) {
  ++missing_tables_;
  if (!ShowsWarnings()) return;
  // After the table's progress line, which standard output still holds.
  sink_->FlushOut();
  // Not counted in the run's warnings: a game may leave a table out on
  // purpose, run after run, and the count is there to tell a designer that
  // the tables read said something.
  sink_->Tell(Finding::Warning(std::string(file_name)), MissingTableWarning(file_name, "its list is empty"));
}

std::string RunDiagnostics::WarningSummary() const {
  if (warnings_ == 0) return std::string();
  return std::to_string(warnings_) + (warnings_ == 1 ? " warning in " : " warnings in ") +
         std::to_string(tables_warned_) + (tables_warned_ == 1 ? " table\n" : " tables\n");
}

}  // namespace buildlib
