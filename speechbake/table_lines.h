// TableLines: one speech table's lines, parsed on their own, independently of
// the other tables and of what they are added to.
//
// speechbake parses its tables ahead on its worker and in their turns (see
// AckDatabase): each table is parsed by whichever comes to it first, saying
// nothing, into its own TableLines; in the table's turn, in build order, what
// parsing would have said is said (its dots, or the error that stops the run) and the
// lines are added to their group. A table's speakers are numbered by the
// table itself, in the order it names them; its group numbers them again
// when the lines are added.
#ifndef BAKE_SPEECHBAKE_TABLE_LINES_H_
#define BAKE_SPEECHBAKE_TABLE_LINES_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "buildlib/table_file.h"
#include "speechbake/ack_situations.h"

namespace speechbake {

// A speech line kept for writing, sixteen bytes: the lines of a large run
// are a large share of the memory the builder touches.
struct StoredLine {
  const char* text;  // the whole table line, in its mapped table
  uint32_t size;
  uint32_t slot;     // speaker number x situations + situation code
  std::string_view line() const { return std::string_view(text, size); }
};

struct TableLines {
  // By the table's own speaker number.
  std::vector<std::string_view> speakers;
  // In reading order; their slots count the table's own speaker numbers.
  std::vector<StoredLine> lines;
  // Data lines read, blank ones too, before the end or the unknown situation.
  uint64_t read_lines = 0;
  // The first line whose situation is not in the vocabulary ended the table.
  bool failed = false;
  int failed_line = 0;       // its number among the lines handed out
  int failed_file_line = 0;  // the file's own line
  std::string_view failed_text;
  std::string_view failed_word;
};

// Cells of a speech line; later cells are ignored.
inline constexpr size_t kSpeakerCell = 0;
inline constexpr size_t kSituationCell = 1;
inline constexpr size_t kFirstLineCell = 2;  // the line's own cells, as AckLine declares them

// Parses `text` from its first line on, a table of `vocabulary`'s situations
// whose header comes after `lines_before_header` lines, into `table`.
void ParseTableLines(buildlib::TableFile& text, std::span<const Situation> vocabulary,
                     int lines_before_header, TableLines* table);

}  // namespace speechbake

#endif  // BAKE_SPEECHBAKE_TABLE_LINES_H_
