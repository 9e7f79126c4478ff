// RunContext: what one builder run keeps while it works through its tables.
//
// The program frame makes one for the run and hands it to the table loop;
// every row carries it on to the conversions of its cells. It brings
// together three things, each a class of its own: what the run has found
// and whether it goes on (RunDiagnostics), the registry of the last table
// converted and its file (LastRegistry), and the converted table prepared
// ahead of its turn (TablePipeline). Its calls are theirs, so that the
// table loop, the converter and the rows need only the run.
//
// A stopped run says nothing more: no error, no warning, no progress. The
// table loop works on no further row or table, and the frame keeps the
// registry of the conversion in progress as the last registry file (as after
// a finished table), says why the run stopped and ends it with the stop's
// exit status. A conversion still finishes the row it is in, so what it
// returns must only be harmless, never stored.
#ifndef BAKE_BUILDLIB_RUN_CONTEXT_H_
#define BAKE_BUILDLIB_RUN_CONTEXT_H_

#include <cstdarg>
#include <memory>
#include <string>
#include <string_view>

#include "buildlib/last_registry.h"
#include "buildlib/run_diagnostics.h"
#include "buildlib/table_pipeline.h"
#include "platform/large_buffer.h"
#include "platform/printf_format.h"

namespace buildlib {

class TableAhead;
struct TableSpec;

class RunContext {
 public:
  using Messages = RunDiagnostics::Messages;
  using KeepRegistry = buildlib::KeepRegistry;
  // A run that says what it shows to `sink`.
  explicit RunContext(MessageSink& sink, Messages messages = Messages::kShown) : diagnostics_(sink, messages) {}
  // A run outside a program frame (a tool's own checks, a test): it shows
  // what it says on the console.
  RunContext();

  // Where the run says everything it shows.
  MessageSink& sink() const { return diagnostics_.sink(); }

  RunDiagnostics& diagnostics() { return diagnostics_; }
  const RunDiagnostics& diagnostics() const { return diagnostics_; }
  LastRegistry& last_registry() { return last_registry_; }
  TablePipeline& pipeline() { return pipeline_; }

  // What the run found (see run_diagnostics.h). The error calls and the
  // table calls return 0, what a table's loop then returns.
  int ReportError(const char* format, ...) BAKE_PRINTF_FORMAT(2, 3);
  // An error whose located line the caller shows right after it
  // (Row::ShowError): the two lines are one finding (buildlib/finding.h).
  int ReportErrorToLocate(const char* format, ...) BAKE_PRINTF_FORMAT(2, 3);
  int errors() const { return diagnostics_.errors(); }
  bool Stop(int status) { return diagnostics_.Stop(status); }
  bool stopped() const { return diagnostics_.stopped(); }
  int stop_status() const { return diagnostics_.stop_status(); }
  bool stopped_at_error_limit() const { return diagnostics_.stopped_at_error_limit(); }
  int TableFailed() {
    diagnostics_.TableFailed();
    return 0;
  }
  int failed_tables() const { return diagnostics_.failed_tables(); }
  int TableMissing(std::string_view file_name) {
    diagnostics_.TableMissing(file_name);
    return 0;
  }
  int missing_tables() const { return diagnostics_.missing_tables(); }
  bool ShowsWarnings() const { return diagnostics_.ShowsWarnings(); }
  bool quiet() const { return diagnostics_.quiet(); }
  void CountWarning(bool first_of_table) { diagnostics_.CountWarning(first_of_table); }
  int warnings() const { return diagnostics_.warnings(); }
  int tables_warned() const { return diagnostics_.tables_warned(); }
  std::string WarningSummary() const { return diagnostics_.WarningSummary(); }

  // The last registry (see last_registry.h).
  platform::LargeBuffer& registry() { return last_registry_.registry(); }
  void BeginConversion(std::string_view table_name) { last_registry_.BeginConversion(table_name); }
  void RegistryConverted() { last_registry_.RegistryConverted(); }
  void RegistryPlaced(std::unique_ptr<PlacedRegistry> placed) {
    last_registry_.RegistryPlaced(std::move(placed));
  }
  std::unique_ptr<PlacedRegistry> TakePlacedRegistry() { return last_registry_.TakePlacedRegistry(); }
  void set_last_table(bool last) { last_registry_.set_last_table(last); }
  // A stopped run leaves the registry as it is for KeepLastRegistry.
  void EndConversion(KeepRegistry keep) {
    if (!stopped()) last_registry_.EndConversion(keep);
  }
  void StartKeepingLastRegistry() { last_registry_.StartKeeping(); }
  // As the run ends, stopped or not.
  void KeepLastRegistry() { last_registry_.Keep(diagnostics_); }
  static std::string LastRegistryFile() { return LastRegistry::File(); }

  // The table prepared ahead (see table_pipeline.h).
  void set_table_after(const TableSpec* table) { pipeline_.set_table_after(table); }
  void StartTableAhead() { pipeline_.StartTableAhead(); }
  void SetTableAhead(std::unique_ptr<TableAhead> ahead);
  bool PreparingTableAhead() const { return pipeline_.PreparingTableAhead(); }
  std::unique_ptr<TableAhead> TakeTableAhead();

 private:
  RunDiagnostics diagnostics_;
  LastRegistry last_registry_;
  // Declared last, so that it stops first: its worker may still be working.
  TablePipeline pipeline_;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_RUN_CONTEXT_H_
