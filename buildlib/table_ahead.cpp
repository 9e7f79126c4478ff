/*
 * Prepare runs on the worker from construction onward. TakePreparedTable waits for it, then hands
 * over the work only if the quiet run placed a registry with no warnings and no errors.
 */
#include "buildlib/table_ahead.h"

#include <cstring>

namespace buildlib {

TableAhead::TableAhead(const TableSpec& table) : table_(table) {
  worker_.Start([this] {
    // Finished also when the memory ran out on the way.
    struct MarkFinished {
      std::atomic<bool>& finished;
      // This release store pairs with busy()'s acquire load, so a caller that sees busy() false
      // also sees everything Prepare wrote.
      ~MarkFinished() { finished.store(true, std::memory_order_release); }
    } mark{finished_};
    Prepare();
  });
}

// The work is waited for before the table it prepares goes.
TableAhead::~TableAhead() { worker_.Wait(); }

bool TableAhead::Prepares(const TableSpec& table) const {
  return table.header == table_.header && std::strcmp(table.file_name, table_.file_name) == 0;
}

void TableAhead::Prepare() {
  work_ = std::make_unique<TableWork>(quiet_, table_.file_name);
  PlacedTable& table = *work_->loaded;
  if (!table.file.Load(quiet_.sink(), table_.file_name)) return;
  ReadHeader(table.file, table_.header, &table.header);
  if (!work_->Convert(quiet_, nullptr)) return;
  // The table counts as prepared only when all three conditions hold; any failure leaves it to the
  // table loop.
  prepared_ = work_->conversion.placed() != nullptr && !work_->warnings.has_findings() && quiet_.errors() == 0;
}

std::unique_ptr<TableWork> TableAhead::TakePreparedTable(RunContext& run) {
  worker_.Wait();
  if (!prepared_) return nullptr;
  // Cleared so that a second take returns null rather than the moved-from work.
  prepared_ = false;
  work_->warnings.MoveTo(run);
  work_->conversion.MoveTo(run);
  return std::move(work_);
}

}  // namespace buildlib
