/*
 * Appends each table row to a shared buffer as one INI section, counting only the bytes of names
 * and cells in size_ and numbering rows from 0 in the order WriteRow is called.
 */
#include "buildlib/ini_text.h"

#include <charconv>

namespace buildlib {

void IniText::Put(std::string_view text) {
  size_ += text.size();
  buffer_.append(text);
}

void IniText::WriteRow(const std::vector<std::string>& column_names,
                       std::vector<std::string_view>* cells) {
  buffer_.append("\n[");
  // The row's name is its first cell, so cells must hold at least one entry.
  Put((*cells)[0]);
  buffer_.append("]\n");
  for (size_t i = 0; i < column_names.size() && i < cells->size(); ++i) {
    std::string_view& cell = (*cells)[i];
    while (!cell.empty() && cell.back() == '%') cell.remove_suffix(1);
    if (cell.empty()) continue;
    Put(column_names[i]);
    buffer_.push_back('=');
    Put(cell);
    buffer_.push_back('\n');
  }
  char number[16];
  // The first row gets 0; sixteen bytes hold any int's digits and sign.
  const std::to_chars_result end = std::to_chars(number, number + sizeof number, rows_++);
  buffer_.append("SortOrderID=");
  buffer_.append(number, static_cast<size_t>(end.ptr - number));
  buffer_.push_back('\n');
}

}  // namespace buildlib
