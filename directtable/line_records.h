// A list of records kept as the table lines they come from, each record made
// from its line only when the list is written.
//
// A direct table's lines are views into its mapping, which stays mapped until
// the database is saved, so a line costs the list one view instead of a
// record with its own texts and lists. When the list is written, one reused
// record is filled from each line's cells in turn (the texts and lists of the
// record keep their storage from line to line) and handed to the writer: the
// records never exist all at once, and the memory they would take is never
// touched. A list given a writer of its own goes further when a database is
// written: each line's chunks are written straight from its cells, and no
// record is filled at all (its texts would only be copied twice).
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
#include "container/chunk_writer.h"

namespace directtable {

// `kCells` cells are read from each line (later cells are ignored); `finish`
// adds what the cells do not give, knowing the record's position in the list
// (1 for the first). Written to a container::ChunkWriter, a list with a
// `write` has each record's chunks written by it straight from the line's
// cells, the bytes the record would give, without filling the record.
template <class Record, size_t kCells>
class LineRecords final : public buildlib::RecordListRef {
 public:
  using Finish = void (*)(Record& record, size_t position);
  using Write = void (*)(std::span<const std::string_view, kCells> cells, size_t position,
                         container::ChunkWriter& out);
  explicit LineRecords(Finish finish = nullptr, Write write = nullptr) : finish_(finish), write_(write) {}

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
    if (write_ != nullptr) {
      if (container::ChunkWriter* out = visitor.chunk_writer()) {
        std::array<std::string_view, kCells> cells;
        buildlib::CutCells(lines_[index], cells);
        write_(cells, index + 1, *out);
        return;
      }
    }
    Record& record = records_[lane];
    Make(index, record);
    record.Describe(visitor);
  }
  std::string ElementName(size_t index) override {
    std::array<std::string_view, 1> name;
    buildlib::CutCells(lines_[index], name);
    return std::string(name[0]);
  }

 private:
  void Make(size_t index, Record& record) {
    std::array<std::string_view, kCells> cells;
    buildlib::CutCells(lines_[index], cells);
    buildlib::FillFromCells(cells, record);
    if (finish_ != nullptr) finish_(record, index + 1);
  }

  std::vector<std::string_view> lines_;
  Finish finish_;
  Write write_;
  buildlib::LaneRecords<Record> records_;  // the records being written
};

}  // namespace directtable

#endif  // BAKE_DIRECTTABLE_LINE_RECORDS_H_
