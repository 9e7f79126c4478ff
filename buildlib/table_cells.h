// How one line of a table is cut into its cells, per family of tables.
//
// A line's cells are the texts between its TABs. Tables read by column name
// (through the converter, or as stream tables) trim every cell of white space
// and keep a cell for every TAB. Direct tables know their cells by position
// and keep every byte of them: no trimming, quotes stay, and the cells are
// views into the line, so no text is copied.
#ifndef BAKE_BUILDLIB_TABLE_CELLS_H_
#define BAKE_BUILDLIB_TABLE_CELLS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace buildlib {

// Fills `cells` with the texts between separators, each trimmed of white
// space. An empty text gives one empty cell. Always returns 1.
int SplitCells(std::string_view text, std::vector<std::string>* cells, char separator = '\t');
// The same as views into `text`, which must outlive them.
int SplitCells(std::string_view text, std::vector<std::string_view>* cells, char separator = '\t');

// How wide a row is: the number of cells SplitCells would give, and the
// number up to its last written one (at least 1: there is always its first).
struct RowWidth {
  size_t cells;
  size_t written;
};

// A table row's cells as SplitCells cuts them at TABs, without the empty
// cells after its last written one (there is always its first): they read
// as cells that are not there, and a spreadsheet writes a row of a wider
// sheet with them, one for every TAB. Only the first `max_cells` are kept
// (the first always): the cells past a header's columns are read by no
// column, and are only counted. So a row's cells take memory in proportion
// to what is written in the columns kept, however many TABs follow.
RowWidth SplitRowCells(std::string_view text, std::vector<std::string_view>* cells,
                       size_t max_cells = SIZE_MAX);

// Cuts `line` into cells at TABs, from cell 0 on, into cells[0], cells[1] and
// so on; cells past the end of `cells` are not looked for. Cells keep every
// byte (no trimming; quotes stay); two TABs in a row give an empty cell, and a
// TAB at the end gives an empty last cell. A line that begins with a TAB has
// only its empty cell 0. Returns the number of cells found; the entries after
// them are set to empty views, which read as empty texts and zeros.
size_t CutCells(std::string_view line, std::span<std::string_view> cells);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_CELLS_H_
