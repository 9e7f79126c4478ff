/*
 * Reads the rows of order_ from first_ on, on a worker, filling their records through fill_ with a
 * quiet run and warnings made for later rows, while the caller reads the earlier ones. Take waits
 * for the worker and, only when every row was read, replays the dots and kept warnings into the
 * caller's run. The destructor sets stop_ and waits, so the worker quits at its next row before
 * the members it reads go away.
 */
#include "buildlib/later_rows.h"

#include <charconv>

namespace buildlib {

PlacedRowReader::PlacedRowReader(const PlacedTable& placed, const RegistryRows& rows, const char* file_name)
    : placed_(placed), rows_(rows), file_name_(file_name) {
  keys_.SetColumns(&placed.header);
}

int PlacedRowReader::Read(RunContext& run, TableWarnings& warnings, uint32_t section, size_t index,
                          FillAt fill) {
  placed_.sections->Cells(section, &cells_);
  // The row's place among the table's rows is its SortOrderID's text.
  char place[16];
  // A uint32_t has at most 10 digits, so the 16-byte buffer always holds the text; section 42
  // gives "42".
  const std::to_chars_result end = std::to_chars(place, place + sizeof place, section);
  keys_.BeginRow();
  const int line = rows_.line(section);
  fill(index, Row(run, cells_, std::string_view(place, static_cast<size_t>(end.ptr - place)), &warnings, line,
                  file_name_, keys_));
  return line;
}

LaterRows::LaterRows(const PlacedTable& placed, const RegistryRows& rows, std::span<const uint32_t> order,
                     size_t first, const TableWarnings& table_warnings, const char* file_name, FillAt fill)
    : placed_(placed),
      rows_(rows),
      order_(order),
      first_(first),
      file_name_(file_name),
      fill_(fill),
      warnings_(TableWarnings::ForLaterRows(table_warnings, quiet_run_)) {
  // worker_ is declared last, so every member the worker reads, quiet_run_ and warnings_ among
  // them, is built before it starts.
  worker_.Start([this] { ReadLaterRows(); });
}

LaterRows::~LaterRows() {
  stop_.store(true, std::memory_order_relaxed);
  worker_.Wait();
}

void LaterRows::ReadLaterRows() {
  PlacedRowReader reader(placed_, rows_, file_name_);
  for (size_t i = first_; i < order_.size(); ++i) {
    if (stop_.load(std::memory_order_relaxed)) return;
    warnings_->BeginRow(i);
    warnings_->FinishRow(reader.Read(quiet_run_, *warnings_, order_[i], i, fill_));
    // An error or a stop is told in its turn, when the row is read again.
    if (warnings_->needs_reading_again() || quiet_run_.errors() != 0 || quiet_run_.stopped()) return;
  }
  // Any early return leaves this false, and Take then answers that the rows must be read again.
  read_all_ = true;
}

bool LaterRows::Take(RunContext& run, TableWarnings& warnings) {
  worker_.Wait();
  if (!read_all_) return false;
  // Each row's dot, then its warnings, as the loop tells a row it reads.
  const std::vector<TableWarnings::KeptWarning>& kept = warnings_->kept();
  size_t next = 0;
  for (size_t i = first_; i < order_.size(); ++i) {
    run.sink().Out(".");
    // kept is walked once beside the rows, so the warnings of row i follow its dot only while kept
    // lists them in ascending row order.
    for (; next < kept.size() && kept[next].row == i; ++next) warnings.TellKept(kept[next]);
  }
  warnings.TakeReadsOf(*warnings_);
  return true;
}

}  // namespace buildlib
