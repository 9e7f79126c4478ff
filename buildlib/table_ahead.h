// TableAhead: the next converted table of a run, loaded, cut and placed on a
// worker (platform/worker.h) while the table before it is built.
//
// A builder converts its tables one after the other, and building a table
// keeps one core busy. Preparing the next table (loading it, reading its
// header, cutting its rows and placing its registry) needs nothing of the
// table before, so it is done beside it, in a quiet run of its own: nothing
// is said there and nothing counts in the real run. The table loop takes the
// prepared table in its turn (TakePreparedTable) and goes on with it in the real run
// as if it had just prepared it there: its title, its registry placed as the
// run's, its rows, its warnings.
//
// Whatever is said while a table is prepared is said in its turn: a table
// that is missing or is not text, a row that warns, a converter that refuses
// it, or a table whose registry must be read from its bytes is dropped here
// and prepared again by the table loop, in the real run, which then says
// everything where and as it always did. So is a table whose preparing ran
// out of memory.
#ifndef BAKE_BUILDLIB_TABLE_AHEAD_H_
#define BAKE_BUILDLIB_TABLE_AHEAD_H_

#include <atomic>
#include <memory>

#include "buildlib/message_sink.h"
#include "buildlib/table_loop.h"
#include "buildlib/table_work.h"
#include "platform/worker.h"

namespace buildlib {

class TableAhead {
 public:
  // Begins preparing `table` at once, on the worker.
  explicit TableAhead(const TableSpec& table);
  // Waits for the preparation, and drops it unless it was taken.
  ~TableAhead();
  TableAhead(const TableAhead&) = delete;
  TableAhead& operator=(const TableAhead&) = delete;

  // Whether the preparation is still going on, on a thread of its own.
  bool busy() const { return !finished_.load(std::memory_order_acquire); }
  // Whether this prepares `table` (the same file, with the same header).
  bool Prepares(const TableSpec& table) const;
  // Waits for the preparation. The table's work, moved into `run`, when it
  // was prepared without a word and its registry placed; else null, and the
  // table loop prepares the table itself.
  std::unique_ptr<TableWork> TakePreparedTable(RunContext& run);

 private:
  void Prepare();

  const TableSpec table_;
  RecordingSink said_;  // what the quiet run says (it shows nothing)
  RunContext quiet_{said_, RunContext::Messages::kDropped};
  std::unique_ptr<TableWork> work_;
  bool prepared_ = false;
  std::atomic<bool> finished_{false};
  platform::Worker worker_{platform::Urgency::kWantedNext};  // started once everything it uses is there
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_AHEAD_H_
