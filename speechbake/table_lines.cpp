#include "speechbake/table_lines.h"

#include <algorithm>
#include <array>

#include "registry/open_name_index.h"
#include "buildlib/table_cells.h"

namespace speechbake {

void ParseTableLines(buildlib::TableFile& text, std::span<const Situation> vocabulary,
                     int lines_before_header, TableLines* table) {
  for (int i = 0; i < lines_before_header; ++i) text.SkipLine();
  std::string_view line;
  if (!text.NextLine(&line)) return;  // the header: counted, not read
  registry::OpenNameIndex<registry::ExactNameRules> numbers;
  const auto speaker_of = [table](uint32_t number) { return table->speakers[number]; };
  // Where a line goes is in its first cells; the rest are read when the
  // database is written.
  std::array<std::string_view, kFirstLineCell + 1> cells;
  while (text.NextLine(&line)) {
    const size_t count = buildlib::CutCells(line, cells);
    // A line without a situation (fewer than two cells, or a leading TAB) is
    // a blank row of the spreadsheet: nothing to store, nothing to report.
    if (count > kSituationCell) {
      const int code = FindSituation(vocabulary, cells[kSituationCell]);
      if (code < 0) {
        table->failed = true;
        table->failed_line = text.line_number();
        table->failed_file_line = text.file_line();
        table->failed_text = line;
        table->failed_word = cells[kSituationCell];
        return;
      }
      uint32_t number = static_cast<uint32_t>(table->speakers.size());
      if (const uint32_t known = numbers.FindOrAdd(cells[kSpeakerCell], number, speaker_of);
          known != numbers.kAbsent) {
        number = known;
      } else {
        table->speakers.push_back(cells[kSpeakerCell]);
      }
      // A line without its first text has nothing to play; the speaker stays.
      if (!cells[kFirstLineCell].empty()) {
        // A line is kept to its first 4 GiB: the cells read from it (0 to
        // 20) would have to reach past that, with every text among them
        // stored in a database that readers refuse from 10 MB on.
        const size_t size = std::min<size_t>(line.size(), UINT32_MAX);
        const size_t slot = size_t{number} * vocabulary.size() + static_cast<size_t>(code);
        table->lines.push_back({line.data(), static_cast<uint32_t>(size), static_cast<uint32_t>(slot)});
      }
    }
    ++table->read_lines;
  }
}

}  // namespace speechbake
