// IniText: the converter's input for one table, its rows written as the
// sections of an INI text.
//
// A row becomes "[<name>]" (its first cell) and one "<column>=<cell>" line
// for every cell under a header column that is not empty, and ends with
// "SortOrderID=<n>", its place among the rows, since the registry does not
// keep the rows' order. Percent cells ("50%") are written as their number.
#ifndef BAKE_BUILDLIB_INI_TEXT_H_
#define BAKE_BUILDLIB_INI_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/large_buffer.h"

namespace buildlib {

class IniText {
 public:
  // The text is appended to `*text`, which holds it for the converter.
  explicit IniText(platform::LargeBuffer* text) : buffer_(*text) {}
  IniText(const IniText&) = delete;
  IniText& operator=(const IniText&) = delete;

  // Writes one row; `cells` (the row's cells, the name first) lose their
  // percent signs on the way.
  void WriteRow(const std::vector<std::string>& column_names, std::vector<std::string_view>* cells);
  // Bytes of names and cells written so far, what grows with long names.
  uint64_t size() const { return size_; }
  int rows() const { return rows_; }

  // Every row repeats the column names, so a table of very long names could
  // make its INI text unreasonably large: it is bounded by a multiple of the
  // table's size, enough for any table with names of reasonable length.
  static uint64_t MaxSizeFor(size_t table_size) {
    return kMaxGrowth * uint64_t{table_size} + kAllowance;
  }

 private:
  static constexpr uint64_t kMaxGrowth = 64;
  static constexpr uint64_t kAllowance = uint64_t{16} << 20;

  void Put(std::string_view text);

  platform::LargeBuffer& buffer_;
  uint64_t size_ = 0;
  int rows_ = 0;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_INI_TEXT_H_
