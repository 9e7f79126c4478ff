// LaterRows: the later rows of a large table read into their records on a
// worker (platform/worker.h), while the table loop reads the earlier ones.
//
// A builder's list has one record per row, each filled from its row alone,
// and the loop's own thread is the one the run waits for. From
// kRowsWorthSharing rows on, the rows from the middle of the table on are
// read on the worker, in a quiet run, with warnings that keep
// what they would tell (TableWarnings::ForLaterRows). The loop reads the
// first rows as always; at the middle it waits for the worker and takes the
// later rows as read: their dots, and between them each row's warnings,
// told then in the table's own warnings (so that the first few of a kind are
// shown and the rest counted, as ever), and the columns they read for the
// table's summary. Rows whose reading met an error or a stop, or a warning
// that depends on the rows before (a short row whose cells look shifted),
// are not taken: their records are emptied and the loop reads them again in
// their turn, in the real run, and so are all of them when the worker ran
// out of memory. Either way every message comes where and as
// it always did.
#ifndef BAKE_BUILDLIB_LATER_ROWS_H_
#define BAKE_BUILDLIB_LATER_ROWS_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "buildlib/column_keys.h"
#include "buildlib/message_sink.h"
#include "buildlib/placed_table.h"
#include "buildlib/record_fields.h"
#include "buildlib/registry_rows.h"
#include "buildlib/run_context.h"
#include "buildlib/table_row.h"
#include "buildlib/table_warnings.h"
#include "platform/worker.h"

namespace buildlib {

// Fills the record of the `index`-th row handed on (from 0, in row order).
using FillAt = FunctionRef<void(size_t index, const Row& row)>;

// Hands on the rows of a placed table, read from the table's cells, one at a
// time: each as a Row of `run`, telling `warnings`.
class PlacedRowReader {
 public:
  PlacedRowReader(const PlacedTable& placed, const RegistryRows& rows, const char* file_name);

  // Reads the section `section` as the `index`-th row into `fill`; returns
  // the row's line.
  int Read(RunContext& run, TableWarnings& warnings, uint32_t section, size_t index, FillAt fill);

 private:
  const PlacedTable& placed_;
  const RegistryRows& rows_;
  const char* file_name_;
  ColumnKeys keys_;
  std::vector<std::string_view> cells_;
};

class LaterRows {
 public:
  // Below this many rows a second thread costs more than it saves.
  static constexpr size_t kRowsWorthSharing = 2048;

  // Starts reading the rows of `order` (sections, in row order) from
  // `first` on, into `fill`, which must fill each record from its row alone.
  // Everything given must outlive this object.
  LaterRows(const PlacedTable& placed, const RegistryRows& rows, std::span<const uint32_t> order,
            size_t first, const TableWarnings& table_warnings, const char* file_name, FillAt fill);
  // Stops the worker at its next row and waits for it.
  ~LaterRows();
  LaterRows(const LaterRows&) = delete;
  LaterRows& operator=(const LaterRows&) = delete;

  // Waits for the later rows. True when they are taken as read: their dots
  // are said to `run`'s sink and their warnings and the columns they read told to
  // `warnings`, as if read there. False when they must be read again, in
  // their turn.
  bool Take(RunContext& run, TableWarnings& warnings);

 private:
  void ReadLaterRows();

  const PlacedTable& placed_;
  const RegistryRows& rows_;
  const std::span<const uint32_t> order_;
  const size_t first_;
  const char* file_name_;
  const FillAt fill_;
  RecordingSink said_;  // what the quiet run says (it shows nothing)
  RunContext quiet_run_{said_, RunContext::Messages::kDropped};
  const std::unique_ptr<TableWarnings> warnings_;
  std::atomic<bool> stop_{false};
  bool read_all_ = false;  // set by the work before it ends
  platform::Worker worker_;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_LATER_ROWS_H_
