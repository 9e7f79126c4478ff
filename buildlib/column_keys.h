// ColumnKeys: the registry keys of one table's columns, each put together
// and hashed once and then reused for every row of the table.
//
// Every section of a converted table holds the same keys, and every row is
// read by the same declarations in the same order: the keys of the first row
// in the order it read them are kept, and the n-th read of a later row tries
// the n-th of them first, by its text, before the keys are searched. A key also
// remembers whether the table's warnings have heard of it, which they need
// to hear only once per table.
#ifndef BAKE_BUILDLIB_COLUMN_KEYS_H_
#define BAKE_BUILDLIB_COLUMN_KEYS_H_

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "buildlib/cell_source.h"
#include "buildlib/file_registry.h"
#include "buildlib/table_header.h"

namespace buildlib {

class ColumnKeys {
 public:
  struct Entry {
    explicit Entry(std::string key_text) : text(std::move(key_text)), key(std::string_view(text)) {}
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    const std::string text;    // "<group> <name>", or the one that is not empty
    size_t index = 0;          // its place among the entries
    CFileRegistry::Key key;    // looks `text` up; views `text`
    bool noted = false;        // the table's warnings know the key was read
    // Rows read from the table's own cells (SetColumns): the header's
    // columns the key names, letter case aside, in header order, and whether
    // it is the rows' place, SortOrderID, which the converter adds last.
    std::vector<uint32_t> columns;
    // The header's columns after its column_names, [more_first, more_end),
    // when the key names them (they share one name).
    size_t more_first = 0;
    size_t more_end = 0;
    bool sort_order = false;
  };

  // The rows are read from the cells of the table under the column names
  // of `header` (which must outlive the keys): each key finds its columns once.
  void SetColumns(const TableHeader* header) { header_ = header; }
  bool has_columns() const { return header_ != nullptr; }

  // A row begins: its reads are matched against the first row's from the
  // first on.
  void BeginRow() { position_ = 0; }
  // The entry of `column`'s key, made on its first read.
  Entry& Find(const Column& column);

 private:
  // Entries keep their place as more are added (keys view their own text).
  std::deque<Entry> entries_;
  std::unordered_map<std::string, size_t> by_text_;
  const TableHeader* header_ = nullptr;
  Entry& Search(const Column& column);

  // The entries read, in the order a row reads them; `position_` is this
  // row's next read.
  std::vector<size_t> sequence_;
  size_t position_ = 0;
  size_t next_ = 0;  // the entry after the one found last
  // A row reading more keys than this (a reader that never begins a row)
  // searches for the ones past it.
  static constexpr size_t kLongestSequence = 4096;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_COLUMN_KEYS_H_
