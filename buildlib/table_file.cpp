#include "buildlib/table_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "buildlib/number_text.h"
#include "buildlib/table_text.h"
#include "platform/console.h"
#include "platform/system_file.h"
#include "platform/whole_file.h"

namespace buildlib {

namespace {

// A cell: the bytes between two separators, white space trimmed.
std::string Trimmed(const std::string& text, size_t begin, size_t end) {
  return std::string(TrimSpace(std::string_view(text).substr(begin, end - begin)));
}

}  // namespace

int SplitCells(const std::string& text, std::vector<std::string>* cells, char separator) {
  cells->clear();
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      cells->push_back(Trimmed(text, start, text.size()));
      return 1;
    }
    cells->push_back(Trimmed(text, start, end));
    start = end + 1;
  }
}

int TableFile::Load(const std::string& file_name, TableFilePolicy policy) {
  std::string text;
  int error = 0;
  file_name_ = file_name;
  exists_ = true;
  if (!platform::ReadWholeFile(file_name, &text, &error)) {
    exists_ = error != ENOENT;
    if (!policy.tell_unreadable) return 0;
    std::printf("Can't open file \"%s\".\n", file_name.c_str());
    if (exists_) {
      platform::WriteError("ERROR: Can't read the table \"" + file_name + "\": " +
                           platform::ErrorText(error) + ".\n");
    }
    return 0;
  }
  const std::string_view start(text.data(), std::min<size_t>(text.size(), 3));
  if (policy.refuse_utf16 && (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF"))) {
    platform::WriteError("ERROR: The table \"" + file_name +
                         "\" is saved as UTF-16 (\"Unicode text\"), which the builders do not "
                         "read: save it from the spreadsheet as tab-separated text (\"Text (Tab "
                         "delimited)\") instead.\n");
    return 0;
  }
  NormalizeTableText(&text);
  text_ = std::move(text);
  cursor_ = 0;
  line_number_ = 0;
  return 1;
}

bool TableFile::NextLine(std::string_view* line) {
  if (cursor_ >= text_.size()) return false;
  ++line_number_;
  size_t end = text_.find('\n', cursor_);
  if (end == std::string::npos) end = text_.size();
  *line = std::string_view(text_).substr(cursor_, end - cursor_);
  cursor_ = end < text_.size() ? end + 1 : end;
  return true;
}

std::string TableFile::ReadLine() {
  std::string_view line;
  return NextLine(&line) ? std::string(line) : std::string();
}

}  // namespace buildlib
