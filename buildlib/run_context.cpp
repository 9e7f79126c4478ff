/*
 * Sends the run's error calls to its RunDiagnostics, which formats, counts and may stop the run,
 * and passes the table prepared ahead to and from its pipeline.
 */
#include "buildlib/run_context.h"

#include "buildlib/console_sink.h"
#include "buildlib/table_ahead.h"

namespace buildlib {

// With no sink given, what the run shows goes to the process console.
RunContext::RunContext() : diagnostics_(ProcessConsole()) {}

int RunContext::ReportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // false shows the error at once; ReportErrorToLocate passes true so the sink holds it.
  diagnostics_.ReportErrorV(false, format, args);
  va_end(args);
  return 0;
}

int RunContext::ReportErrorToLocate(const char* format, ...) {
  va_list args;
  va_start(args, format);
  diagnostics_.ReportErrorV(true, format, args);
  va_end(args);
  return 0;
}

void RunContext::SetTableAhead(std::unique_ptr<TableAhead> ahead) { pipeline_.SetTableAhead(std::move(ahead)); }

std::unique_ptr<TableAhead> RunContext::TakeTableAhead() { return pipeline_.TakeTableAhead(); }

}  // namespace buildlib
