/*
 * Tests the table reader and the cell cutter over text held in a heap block of exactly its size,
 * so any read past the last byte is caught. AllLines drains a reader through NextLine and also
 * checks that line_number equals the number of lines returned. The cases cover each kind of line
 * end, blank lines, SkipLine, zero bytes inside a line, and CutCells filling a fixed array of
 * cells by position.
 */
#include "directtable/table_text.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace directtable {
namespace {

using namespace std::string_literals;

// The table's bytes in a heap block of exactly their size, as a mapping has
// them: nothing after the last byte belongs to the text, and AddressSanitizer
// reports a reader that looks there.
class ExactText {
 public:
  // Only the string's bytes are copied, with no terminator, so the block ends exactly at the
  // text's last byte.
  explicit ExactText(const std::string& bytes)
      : size_(bytes.size()), bytes_(std::make_unique<char[]>(bytes.size())) {
    bytes.copy(bytes_.get(), size_);
  }
  TableText Text() const { return TableText("Table.txt", bytes_.get(), size_); }

 private:
  size_t size_;
  std::unique_ptr<char[]> bytes_;
};

std::vector<std::string> AllLines(const std::string& bytes) {
  ExactText exact(bytes);
  TableText text = exact.Text();
  std::vector<std::string> lines;
  std::string_view line;
  while (text.NextLine(&line)) lines.emplace_back(line);
  // Blank lines are skipped without being counted, so the line count equals the number of lines
  // returned.
  EXPECT_EQ(text.line_number(), static_cast<int>(lines.size()));
  return lines;
}

TEST(TableTextTest, LineEndsOfEveryKindAndBlankLines) {
  const std::vector<std::string> expected = {"head", "a\tb", "c"};
  // The texts use LF, CRLF and CR line ends, add blank lines, or omit the final line end, and
  // every one must yield the same three lines.
  for (const char* bytes : {"head\na\tb\nc\n", "head\r\na\tb\r\nc\r\n", "head\ra\tb\rc\r",
                            "\n\nhead\n\n\r\na\tb\r\r\nc", "head\na\tb\nc"}) {
    EXPECT_EQ(AllLines(bytes), expected) << testing::PrintToString(std::string(bytes));
  }
}

TEST(TableTextTest, EmptyAndLineEndOnlyTextsHaveNoLines) {
  EXPECT_TRUE(AllLines("").empty());
  EXPECT_TRUE(AllLines("\r\n\n\r").empty());
}

TEST(TableTextTest, SkipLineIsNotCounted) {
  ExactText exact("note\nhead\nrow\n");
  TableText text = exact.Text();
  text.SkipLine();
  std::string_view line;
  ASSERT_TRUE(text.NextLine(&line));
  EXPECT_EQ(line, "head");
  EXPECT_EQ(text.line_number(), 1);
}

TEST(TableTextTest, AZeroByteEndsOnlyItsLinesText) {
  testing::internal::CaptureStdout();
  // The `s` literal keeps the zero bytes in the string. A zero cuts a line short at that point:
  // "b\0d\tx" gives "b", "\0all gone" gives an empty line, and "after\0" gives "after".
  EXPECT_EQ(AllLines("head\nb\0d\tx\n\0all gone\r\nafter\0"s),
            (std::vector<std::string>{"head", "b", "", "after"}));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(CutCellsTest, CellsByPosition) {
  struct Case {
    const char* line;
    size_t count;
    std::array<const char*, 4> cells;
  } cases[] = {
      {"a\t\tb", 3, {"a", "", "b", ""}},
      {"a", 1, {"a", "", "", ""}},
      {"a\t", 2, {"a", "", "", ""}},
      {"\"q\"\t x ", 2, {"\"q\"", " x ", "", ""}},
      {"\tb\tc", 1, {"", "", "", ""}},
      {"1\t2\t3\t4\t5\t6", 4, {"1", "2", "3", "4"}},
  };
  for (const Case& c : cases) {
    std::array<std::string_view, 4> cells;
    // The cells are prefilled, so the check also shows that every cell past the returned count is
    // set to empty and not left as it was.
    cells.fill("stale");
    EXPECT_EQ(CutCells(c.line, cells), c.count) << c.line;
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i], c.cells[i]) << c.line << " cell " << i;
  }
}

}  // namespace
}  // namespace directtable
