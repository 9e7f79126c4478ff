// A list of records kept as the table lines they come from, each record made
// from its line only when the list is written.
//
// A direct table's lines are views into its mapping, which stays mapped until
// the database is saved, so a line costs the list one view instead of a
// record with its own texts and lists. When the list is written, one reused
// record is filled from each line's cells in turn (the texts and lists of the
// record keep their storage from line to line) and handed to the writer: the
// records never exist all at once, and the memory they would take is never
// touched. Written to a database, a line's record is not even filled: the
// writer takes each declared field's cell as it comes to it
// (FieldVisitor::CellRecord), so the texts are copied once, into the database.
#ifndef BAKE_DIRECTTABLE_LINE_RECORDS_H_
#define BAKE_DIRECTTABLE_LINE_RECORDS_H_

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "buildlib/record_fields.h"
#include "buildlib/table_cells.h"

namespace directtable {

// `kCells` cells are read from each line (later cells are ignored); `finish`
// sets the fields the cells do not give, knowing the record's position in
// the list (1 for the first), before the cells are read.
template <class Record, size_t kCells>
class LineRecords final : public buildlib::RecordListRef {
 public:
  using Finish = void (*)(Record& record, size_t position);
  explicit LineRecords(Finish finish = nullptr) : finish_(finish) {}

  // Appends the records of `lines`, which must stay valid until the list is written.
  void Take(std::vector<std::string_view> lines) {
    if (lines_.empty()) {
      lines_ = std::move(lines);
    } else {
      lines_.insert(lines_.end(), lines.begin(), lines.end());
    }
  }

  size_t size() const override { return lines_.size(); }
  void resize(size_t) override {}  // only written, never read into
  void DescribeElement(size_t index, buildlib::FieldVisitor& visitor) override {
    DescribeElementInLane(index, visitor, 0);
  }
  // Each lane fills a record of its own, so two threads can write the list.
  bool DescribesInLanes() const override { return true; }
  void DescribeElementInLane(size_t index, buildlib::FieldVisitor& visitor, size_t lane) override {
    std::array<std::string_view, kCells> cells;
    buildlib::CutCells(lines_[index], cells);
    Record& record = records_[lane];
    if (finish_ != nullptr) finish_(record, index + 1);
    buildlib::RecordOf<Record> from_cells(record);
    visitor.CellRecord(cells, from_cells);
  }
  std::string ElementName(size_t index) override {
    std::array<std::string_view, 1> name;
    buildlib::CutCells(lines_[index], name);
    return std::string(name[0]);
  }

 private:
  std::vector<std::string_view> lines_;
  Finish finish_;
  buildlib::LaneRecords<Record> records_;  // the records being written
};

}  // namespace directtable

#endif  // BAKE_DIRECTTABLE_LINE_RECORDS_H_
