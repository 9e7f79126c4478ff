/*
 * Maps each column a row reads to a kept entry holding its registry key, trying cheap guesses
 * before a hash lookup. Find checks the entry that earlier rows read at this position; on a miss
 * it asks Search and writes the found index into that position, so later rows follow the latest
 * order. Search tries the entry after the last one found, then by_text_, and otherwise appends an
 * entry.
 */
#include "buildlib/column_keys.h"

#include "registry/registry_format.h"
#include "buildlib/table_sections.h"

namespace buildlib {

namespace {

// True when `text` is the registry key of `column` (Column::Key()).
bool IsKeyOf(std::string_view text, const Column& column) {
  // The Column::Key text is compared piece by piece, without building it: group "a" with name "b"
  // matches only "a b", and an empty group or name leaves the other alone.
  if (column.group.empty()) return text == column.name;
  if (column.name.empty()) return text == column.group;
  return text.size() == column.group.size() + 1 + column.name.size() &&
         text.substr(0, column.group.size()) == column.group &&
         text[column.group.size()] == ' ' && text.substr(column.group.size() + 1) == column.name;
}

}  // namespace

ColumnKeys::Entry& ColumnKeys::Find(const Column& column) {
  if (position_ < sequence_.size()) {
    Entry& expected = entries_[sequence_[position_]];
    if (IsKeyOf(expected.text, column)) {
      ++position_;
      return expected;
    }
  }
  Entry& entry = Search(column);
  if (position_ < sequence_.size()) {
    sequence_[position_] = entry.index;
  } else if (position_ < kLongestSequence) {
    sequence_.push_back(entry.index);
  }
  ++position_;
  return entry;
}

ColumnKeys::Entry& ColumnKeys::Search(const Column& column) {
  // Columns read in entry order find each other here: after entry 3 is found, entry 4 is tried
  // before the key text is built and looked up.
  if (next_ < entries_.size() && IsKeyOf(entries_[next_].text, column)) {
    return entries_[next_++];
  }
  std::string text = column.Key();
  auto found = by_text_.find(text);
  if (found != by_text_.end()) {
    next_ = found->second + 1;
    return entries_[found->second];
  }
  // The map gets the new entry's index, which is entries_.size() before the append.
  by_text_.emplace(text, entries_.size());
  Entry& entry = entries_.emplace_back(std::move(text));
  entry.index = entries_.size() - 1;
  if (header_ != nullptr) {
    const std::vector<std::string>& names = header_->column_names;
    for (size_t i = 0; i < names.size(); ++i) {
      if (registry::NamesEqual(names[i], entry.text)) entry.columns.push_back(static_cast<uint32_t>(i));
    }
    if (header_->more_columns > 0 && registry::NamesEqual(header_->more_columns_name, entry.text)) {
      entry.more_first = names.size();
      entry.more_end = header_->column_count();
    }
    entry.sort_order = registry::NamesEqual(entry.text, kSortOrderKey);
  }
  next_ = entries_.size();
  return entries_.back();
}

}  // namespace buildlib
