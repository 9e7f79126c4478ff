// RunContext: what one builder run keeps while it works through its tables.
//
// The program frame makes one for the run and hands it to the table loop;
// every row carries it on to the conversions of its cells. It counts the
// errors shown to the designer, the tables that exist but gave no records and
// the warnings with the tables they were in, and it holds the registry of
// the table being converted right now.
//
// The tenth error stops the run, and so does a conversion that meets a value
// it cannot store. A stopped run says nothing more: no error, no warning, no
// progress. The table loop works on no further row or table, and the frame
// keeps the registry of the conversion in progress as the last registry file
// (as after a finished table), says why the run stopped
// and ends it with the stop's exit status. A conversion still finishes the
// row it is in, so what it returns must only be harmless, never stored.
#ifndef BAKE_BUILDLIB_RUN_CONTEXT_H_
#define BAKE_BUILDLIB_RUN_CONTEXT_H_

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/large_buffer.h"
#include "platform/output_file.h"
#include "platform/printf_format.h"

namespace buildlib {

// Errors that stop the run.
constexpr int kMaxErrors = 10;
// A message is cut to this many bytes.
constexpr int kMaxMessageLength = 1023;
// The exit status of a stopped run (255 as a process status).
constexpr int kStoppedStatus = -1;

// A table's registry placed but not written (Converter::PlaceSections): it
// holds the table its bytes are made from, and writes them only if it is the
// run's last registry: from the moment it is placed when its table is the
// last the run converts (set_last_table), else as the run ends.
class PlacedRegistry {
 public:
  PlacedRegistry() = default;
  virtual ~PlacedRegistry() = default;
  PlacedRegistry(const PlacedRegistry&) = delete;
  PlacedRegistry& operator=(const PlacedRegistry&) = delete;
  // Hands the registry's bytes to `deliver`, piece by piece; false when it
  // refused one. Reads nothing that the table's rows change while they are
  // read, so the bytes may be written beside the reading.
  using Deliver = std::function<bool(const char* data, size_t size)>;
  virtual bool WriteTo(const Deliver& deliver) = 0;
};

class RegistryFileWriter;
class TableAhead;
struct TableSpec;

class RunContext {
 public:
  // A quiet run says nothing: its errors are counted, its warnings are not
  // shown. A table is prepared ahead in one (see table_ahead.h), and is
  // prepared again in its turn, in the real run, if anything was to be said.
  enum class Voice : uint8_t { kSpeaks, kQuiet };
  explicit RunContext(Voice voice = Voice::kSpeaks);
  ~RunContext();
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  // Shows one error ("ERROR: " and the printf-style message, cut to
  // kMaxMessageLength bytes, on standard error) and counts it; the tenth
  // stops the run. A stopped run neither shows nor counts it. Returns 0.
  int ReportError(const char* format, ...) BAKE_PRINTF_FORMAT(2, 3);
  // The same for an error whose located line the caller shows right after
  // it (Row::ShowError): the two lines are one finding (buildlib/finding.h).
  int ReportErrorToLocate(const char* format, ...) BAKE_PRINTF_FORMAT(2, 3);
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
  // list. Returns 0, what the table's loop returns.
  int TableFailed();
  int failed_tables() const { return failed_tables_; }

  // A table that is not in the folder: its list stays empty, as a game may
  // ship it on purpose, and the designer is warned on a line of its own,
  // which WarningSummary does not count. Returns 0, what the table's loop
  // returns.
  int TableMissing(std::string_view file_name);
  int missing_tables() const { return missing_tables_; }

  // Whether warnings may still be shown: not once the run has stopped, nor
  // in a quiet run.
  bool ShowsWarnings() const { return !stopped_ && !quiet_; }
  bool quiet() const { return quiet_; }
  // A warning was shown; `first_of_table` when it is its table's first.
  void CountWarning(bool first_of_table);
  int warnings() const { return warnings_; }
  int tables_warned() const { return tables_warned_; }
  // "3 warnings in 2 tables\n", or empty when there were none.
  std::string WarningSummary() const;

  // The registry in memory. The converter writes the registry of the table
  // being converted over it only once that table is sure to convert; until
  // then it holds the registry of the last table converted. The table's rows
  // are read from it, and as the run ends the last one becomes the file
  // LastRegistryFile() (KeepLastRegistry): only that one is ever written. Its
  // memory serves table after table.
  platform::LargeBuffer& registry() { return registry_; }
  // A conversion of the table `table_name` begins.
  void BeginConversion(std::string_view table_name);
  // The converter has replaced the registry with the table's.
  void RegistryConverted();
  // The converter has placed the table's registry without its bytes: it
  // replaces the registry, and is written in its place as the run ends.
  void RegistryPlaced(std::unique_ptr<PlacedRegistry> placed);
  // Hands over the registry the conversion in progress placed, for another
  // run to take (RegistryPlaced); this run then has no registry to keep.
  std::unique_ptr<PlacedRegistry> TakePlacedRegistry();
  // The table built next is the last the run converts: a registry it places
  // is the run's last registry, and its file is begun at once, beside the
  // reading of its rows and of any table read straight from its text after.
  void set_last_table(bool last) { last_table_ = last; }
  enum class KeepRegistry { kNo, kYes };
  // The conversion is over; kNo when its table gave no records, whose
  // registry then is not the last one (and no earlier one is left to be).
  // A stopped run leaves the registry as it is for KeepLastRegistry.
  void EndConversion(KeepRegistry keep);
  // As the run ends, stopped or not: the registry of the last table
  // converted is written as LastRegistryFile(). One that cannot be written
  // is an error that fails that table, as a table that cannot be converted.
  void KeepLastRegistry();
  // Begins writing the last registry on a thread of its own, for the run to
  // do other work until KeepLastRegistry waits for it.
  void StartKeepingLastRegistry();
  // The converted table the run builds after the one it builds next: it is
  // prepared on a thread of its own (see table_ahead.h) once the table loop
  // begins the one before (StartTableAhead). Null for none.
  void set_table_after(const TableSpec* table) { table_after_ = table; }
  // Begins preparing the table after, if there is one not yet begun and no
  // other table prepared ahead is waiting for its turn.
  void StartTableAhead();
  // The table prepared ahead: the run holds it until the table loop takes
  // it, and a table nobody took is dropped as the run ends.
  void SetTableAhead(std::unique_ptr<TableAhead> ahead);
  // Whether a table is being prepared ahead on its own thread right now.
  bool PreparingTableAhead() const;
  std::unique_ptr<TableAhead> TakeTableAhead();

  // Where the registry file of the last converted table stays after a run:
  // "./tempreg.reg", or ".\tempreg.reg" on Windows. It is replaced whole or
  // not at all (a link there is replaced, never written through).
  static std::string LastRegistryFile();

 private:
  int ReportErrorV(bool to_locate, const char* format, va_list args) BAKE_PRINTF_FORMAT(3, 0);

  bool quiet_ = false;
  int errors_ = 0;
  bool stopped_ = false;
  int stop_status_ = 0;
  int failed_tables_ = 0;
  int missing_tables_ = 0;
  int warnings_ = 0;
  int tables_warned_ = 0;
  platform::LargeBuffer registry_;
  std::unique_ptr<PlacedRegistry> placed_;  // the registry instead of registry_'s bytes
  bool last_table_ = false;
  // Writes placed_ into its file; declared after it, so that it stops first.
  std::unique_ptr<RegistryFileWriter> writer_;
  std::string converting_table_;  // the file name of the table being converted
  std::string registry_table_;    // whose registry registry_ holds; empty: none to keep
  bool replaced_ = false;         // the conversion in progress replaced the registry
  const TableSpec* table_after_ = nullptr;
  // Declared last, so that it stops first: its thread may still be working.
  std::unique_ptr<TableAhead> ahead_;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_RUN_CONTEXT_H_
