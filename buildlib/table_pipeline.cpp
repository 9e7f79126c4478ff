/*
 * Starts preparing the named later table ahead once, and holds that one prepared table until the
 * table loop takes it.
 */
#include "buildlib/table_pipeline.h"

#include "buildlib/table_ahead.h"

namespace buildlib {

TablePipeline::TablePipeline() = default;

TablePipeline::~TablePipeline() = default;

void TablePipeline::StartTableAhead() {
  // Clearing table_after_ after it has begun keeps a later call from preparing the same table
  // twice.
  if (table_after_ == nullptr || ahead_ != nullptr) return;
  ahead_ = std::make_unique<TableAhead>(*table_after_);
  table_after_ = nullptr;
}

void TablePipeline::SetTableAhead(std::unique_ptr<TableAhead> ahead) { ahead_ = std::move(ahead); }

std::unique_ptr<TableAhead> TablePipeline::TakeTableAhead() { return std::move(ahead_); }

bool TablePipeline::PreparingTableAhead() const { return ahead_ != nullptr && ahead_->busy(); }

}  // namespace buildlib
