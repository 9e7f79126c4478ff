// The direct-table reader's check: every line handed out lies inside the
// table, after the previous one, holds no line break or zero byte and is
// counted; its cells lie inside it; records filled from them hold no more
// than the line did.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "buildlib/record_fields.h"
#include "buildlib/table_cells.h"
#include "buildlib/table_file.h"
#include "fuzz/parser_checks.h"
#include "journalbake/quest_database.h"

namespace fuzz {

namespace {

// The most cells a direct table's record reads (a quest line).
constexpr size_t kCells = 11;

bool Within(std::string_view inner, const char* begin, const char* end) {
  return inner.empty() || (inner.data() >= begin && inner.data() <= end &&
                           static_cast<size_t>(end - inner.data()) >= inner.size());
}

size_t TextBytes(const journalbake::Quest& quest) {
  size_t bytes = quest.quest.size() + quest.text.size();
  for (const auto* list : {&quest.items, &quest.givers, &quest.targets, &quest.zones, &quest.next,
                           &quest.failures}) {
    for (const std::string& piece : *list) bytes += piece.size();
  }
  return bytes;
}

std::string CheckCells(std::string_view line) {
  std::array<std::string_view, kCells> cells;
  const size_t count = buildlib::CutCells(line, cells);
  if (count == 0 || count > kCells) return "a line cut into no cells or more than asked for";
  for (size_t i = 0; i < kCells; ++i) {
    if (!Within(cells[i], line.data(), line.data() + line.size())) return "a cell lies outside its line";
    if (cells[i].find('\t') != std::string_view::npos) return "a cell holds a tab";
    if (i >= count && !cells[i].empty()) return "a cell past the ones found is not empty";
  }
  journalbake::Quest quest;
  buildlib::FillFromCells(cells, quest);
  if (TextBytes(quest) > line.size()) return "a record holds more text than its line";
  return std::string();
}

// Reads the table to its end; `skip_first` passes over one line first.
std::string ReadAll(const char* data, size_t size, bool skip_first, size_t* lines) {
  buildlib::TableFile text;
  text.Take("fuzz.txt", std::string_view(data, size), buildlib::kDirectTableFile);
  if (skip_first) text.SkipLine();
  const char* previous_end = data;
  std::string_view line;
  *lines = 0;
  while (text.NextLine(&line)) {
    ++*lines;
    if (*lines > size) return "more lines than bytes";
    if (text.line_number() != static_cast<int>(*lines)) return "the line counter is off";
    if (!Within(line, data, data + size)) return "a line lies outside the table";
    if (!line.empty() && line.data() < previous_end) return "a line overlaps the one before";
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
      return "a line holds a line break or zero byte";
    if (!line.empty()) previous_end = line.data() + line.size();
    std::string fault = CheckCells(line);
    if (!fault.empty()) return fault;
  }
  return std::string();
}

}  // namespace

std::string CheckDirectTable(const uint8_t* data, size_t size) {
  // A buffer of exactly the input's size, as a mapping ends where the file ends.
  std::unique_ptr<char[]> table(new char[size == 0 ? 1 : size]);
  std::copy(data, data + size, table.get());
  size_t all = 0;
  size_t after_skip = 0;
  std::string fault = ReadAll(table.get(), size, false, &all);
  if (fault.empty()) fault = ReadAll(table.get(), size, true, &after_skip);
  if (fault.empty() && after_skip + 1 < all) return "skipping a line passed over more than one";
  return fault;
}

}  // namespace fuzz
