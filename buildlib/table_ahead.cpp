#include "buildlib/table_ahead.h"

#include <cstring>
#include <system_error>

#include "platform/process.h"

namespace buildlib {

TableAhead::TableAhead(const TableSpec& table) : table_(table) {
  try {
    thread_ = std::thread([this] {
      Prepare();
      finished_.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    // No thread to be had: the table is prepared in its turn.
  }
}

TableAhead::~TableAhead() {
  if (thread_.joinable()) thread_.join();
}

bool TableAhead::Prepares(const TableSpec& table) const {
  return table.header == table_.header && std::strcmp(table.file_name, table_.file_name) == 0;
}

void TableAhead::Prepare() {
  platform::MakeThisAHelperThread();
  work_ = std::make_unique<TableWork>(quiet_, table_.file_name);
  PlacedTable& table = *work_->loaded;
  if (!table.file.Load(table_.file_name, kConvertedTableFileAhead)) return;
  ReadHeader(table.file, table_.header, &table.header);
  if (!work_->Convert(quiet_, nullptr)) return;
  prepared_ = work_->conversion.placed() != nullptr && !work_->warnings.spoke() && quiet_.errors() == 0;
}

std::unique_ptr<TableWork> TableAhead::TakeWork(RunContext& run) {
  if (thread_.joinable()) thread_.join();
  if (!prepared_) return nullptr;
  prepared_ = false;
  work_->warnings.MoveTo(run);
  work_->conversion.MoveTo(run);
  return std::move(work_);
}

}  // namespace buildlib
