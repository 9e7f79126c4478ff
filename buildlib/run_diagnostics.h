// RunDiagnostics: what a builder run has found so far and whether it goes on.
//
// It counts the errors shown to the designer, the tables that exist but gave
// no records, the tables that are missing and the warnings with the tables
// they were in. The tenth error stops the run, and so does a conversion that
// meets a value it cannot store. A stopped run says nothing more: no error,
// no warning, no progress (see run_context.h for what the frame then does).
// A quiet run (kDropped) counts what it finds but shows none of it: its
// sink keeps what it says for nobody, and it gathers no warnings to tell. A
// table prepared ahead of its turn is prepared in one, and prepared again in
// its turn if it had anything to say.
#ifndef BAKE_BUILDLIB_RUN_DIAGNOSTICS_H_
#define BAKE_BUILDLIB_RUN_DIAGNOSTICS_H_

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

#include "buildlib/message_sink.h"
#include "platform/printf_format.h"

namespace buildlib {

// Errors that stop the run.
constexpr int kMaxErrors = 10;
// A message is cut to this many bytes.
constexpr int kMaxMessageLength = 1023;
// The exit status of a stopped run (255 as a process status).
constexpr int kStoppedStatus = -1;

class RunDiagnostics {
 public:
  // Whether what the run finds is shown (kShown) or only counted (kDropped).
  enum class Messages : uint8_t { kShown, kDropped };
  // What is shown is said to `sink`.
  explicit RunDiagnostics(MessageSink& sink, Messages messages = Messages::kShown)
      : sink_(&sink), quiet_(messages == Messages::kDropped) {}

  MessageSink& sink() const { return *sink_; }

  // Shows one error ("ERROR: " and the printf-style message, cut to
  // kMaxMessageLength bytes, a finding on standard error) and counts it; the tenth
  // stops the run. A stopped run neither shows nor counts it.
  void ReportError(const char* format, ...) BAKE_PRINTF_FORMAT(2, 3);
  // The same, `to_locate` when the caller shows the error's located line
  // right after it (the two lines are one finding, buildlib/finding.h).
  void ReportErrorV(bool to_locate, const char* format, va_list args) BAKE_PRINTF_FORMAT(3, 0);
  int errors() const { return errors_; }

  // Stops the run with exit status `status`, for a conversion that then
  // tells the designer why: true when it is to, false when the run had
  // stopped already or is quiet (the caller then says nothing).
  bool Stop(int status);
  bool stopped() const { return stopped_; }
  int stop_status() const { return stop_status_; }
  // The run stopped because its errors reached kMaxErrors.
  bool stopped_at_error_limit() const { return stopped_ && errors_ >= kMaxErrors; }

  // A table that is there but gave no records: the run goes on to report
  // the other tables, and then must not replace the database with an empty
  // list.
  void TableFailed() { ++failed_tables_; }
  int failed_tables() const { return failed_tables_; }

  // A table that is not in the folder: its list stays empty, as a game may
  // ship it on purpose, and the designer is warned on a line of its own,
  // which WarningSummary does not count.
  void TableMissing(std::string_view file_name);
  int missing_tables() const { return missing_tables_; }

  // Whether warnings may still be shown: not once the run has stopped, nor
  // in a quiet run.
  bool ShowsWarnings() const { return !stopped_ && !quiet_; }
  bool quiet() const { return quiet_; }
  // A warning was shown; `first_of_table` when it is its table's first.
  void CountWarning(bool first_of_table) {
    ++warnings_;
    if (first_of_table) ++tables_warned_;
  }
  int warnings() const { return warnings_; }
  int tables_warned() const { return tables_warned_; }
  // "3 warnings in 2 tables\n", or empty when there were none.
  std::string WarningSummary() const;

 private:
  MessageSink* sink_;
  bool quiet_ = false;
  int errors_ = 0;
  bool stopped_ = false;
  int stop_status_ = 0;
  int failed_tables_ = 0;
  int missing_tables_ = 0;
  int warnings_ = 0;
  int tables_warned_ = 0;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_RUN_DIAGNOSTICS_H_
