// TablePipeline: the converted table a run prepares on a worker while it
// builds the one before (see table_ahead.h).
//
// The builder names the converted table it builds after the one it builds
// next (set_table_after); the table loop begins preparing it once it begins
// the one before (StartTableAhead) and takes it in its turn
// (TakeTableAhead). The pipeline holds at most one table prepared ahead,
// and drops one nobody took as the run ends.
#ifndef BAKE_BUILDLIB_TABLE_PIPELINE_H_
#define BAKE_BUILDLIB_TABLE_PIPELINE_H_

#include <memory>

namespace buildlib {

class TableAhead;
struct TableSpec;

class TablePipeline {
 public:
  TablePipeline();
  ~TablePipeline();
  TablePipeline(const TablePipeline&) = delete;
  TablePipeline& operator=(const TablePipeline&) = delete;

  // The converted table the run builds after the one it builds next. Null
  // for none.
  void set_table_after(const TableSpec* table) { table_after_ = table; }
  // Begins preparing the table after, if there is one not yet begun and no
  // other table prepared ahead is waiting for its turn.
  void StartTableAhead();
  // The table prepared ahead, held until the table loop takes it.
  void SetTableAhead(std::unique_ptr<TableAhead> ahead);
  std::unique_ptr<TableAhead> TakeTableAhead();
  // Whether a table is being prepared ahead on a thread of its own right now.
  bool PreparingTableAhead() const;

 private:
  const TableSpec* table_after_ = nullptr;
  std::unique_ptr<TableAhead> ahead_;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_PIPELINE_H_
