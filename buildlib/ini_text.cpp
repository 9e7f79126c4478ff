#include "buildlib/ini_text.h"

namespace buildlib {

void IniText::Put(const std::string& text) {
  size_ += text.size();
  std::fwrite(text.data(), 1, text.size(), file_);
}

void IniText::WriteRow(const std::vector<std::string>& column_names,
                       std::vector<std::string>* cells) {
  std::fputs("\n[", file_);
  Put((*cells)[0]);
  std::fputs("]\n", file_);
  for (size_t i = 0; i < column_names.size() && i < cells->size(); ++i) {
    std::string& cell = (*cells)[i];
    while (!cell.empty() && cell.back() == '%') cell.pop_back();
    if (cell.empty()) continue;
    Put(column_names[i]);
    std::fputc('=', file_);
    Put(cell);
    std::fputc('\n', file_);
  }
  std::fprintf(file_, "SortOrderID=%d\n", rows_++);
}

}  // namespace buildlib
