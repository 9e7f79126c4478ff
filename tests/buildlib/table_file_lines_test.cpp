// How a table's file becomes lines, cells and its header, per family: the
// encoding rules, where lines end and how they are numbered, one case per
// rule.
#include "buildlib/table_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "buildlib/number_text.h"
#include "buildlib/table_cells.h"
#include "buildlib/table_header.h"
#include "tests/support/header_names.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

struct LinesCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;  // every line ReadLine hands out
};

TEST(TableFileTest, BytesBecomeLines) {
  const LinesCase cases[] = {
      {"LF lines", "Key\nOne\nTwo\n", {"Key", "One", "Two"}},
      {"CR LF keeps its CR for the trimming", "Key\r\nOne\r\n", {"Key\r", "One\r"}},
      {"CR alone ends lines when there is no LF", "Key\rOne\rTwo", {"Key", "One", "Two"}},
      {"a CR among LF lines stays", "Key\rA\nOne\n", {"Key\rA", "One"}},
      {"a last line without LF", "Key\nOne", {"Key", "One"}},
      {"UTF-8 byte-order mark skipped", "\xEF\xBB\xBFKey\nOne\n", {"Key", "One"}},
      // Past the first block: a zero byte in it refuses the file as not text.
      {"a zero byte ends the text", "Key\n" + std::string(4096, 'x') + std::string("\0\nTwo\n", 6),
       {"Key", std::string(4096, 'x')}},
      {"empty lines are handed out as empty", "Key\n\nOne\n", {"Key", "", "One"}},
      {"an empty file has no line", "", {}},
  };
  for (const LinesCase& c : cases) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir.File("T.txt"), c.bytes);
    TableFile file;
    ASSERT_EQ(file.Load(dir.File("T.txt")), 1) << c.what;
    std::vector<std::string> lines;
    // An empty line and the end both read as empty: the end is where the
    // line number stops growing.
    for (int read = 0; read < 10; ++read) {
      const int before = file.line_number();
      std::string line = file.ReadLine();
      if (file.line_number() == before) break;
      EXPECT_EQ(file.line_number(), before + 1) << c.what;
      lines.push_back(line);
    }
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_TRUE(file.rest().empty()) << c.what;
  }
}

TEST(TableFileTest, Utf16IsRefusedAndMissingTablesAreTold) {
  for (const char* bom : {"\xFF\xFE", "\xFE\xFF"}) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir.File("T.txt"), std::string(bom) + std::string("K\0e\0y\0", 6));
    TableFile file;
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.Load(dir.File("T.txt")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR: The table \"" + dir.File("T.txt") +
                  "\" is saved as UTF-16 (\"Unicode text\"), which the builders do not read: save "
                  "it from the spreadsheet as tab-separated text (\"Text (Tab delimited)\") "
                  "instead.\n");
    EXPECT_TRUE(file.exists());
  }
  TableFile missing;
  testing::internal::CaptureStdout();
  EXPECT_EQ(missing.Load("NoSuchTable.txt"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't open file \"NoSuchTable.txt\".\n");
  EXPECT_FALSE(missing.exists());
}

// What each family does with a file it cannot take as a table.
TEST(TableFileTest, EachFamilyTakesUnreadableFilesItsOwnWay) {
  enum class Make { kNothing, kFolder, kUtf16 };
  struct Case {
    const char* what;
    TableFilePolicy policy;
    Make make;
    int loaded;
    bool exists;
    bool told;                  // "Can't open file" on standard output
    std::string error;          // standard error, after the table's path
    std::string first_line;     // when loaded
  };
  const std::string utf16_error =
      "\" is saved as UTF-16 (\"Unicode text\"), which the builders do not read: save it from "
      "the spreadsheet as tab-separated text (\"Text (Tab delimited)\") instead.\n";
  const std::string folder_error =
      "\": " + testsupport::FailureText(testsupport::Failure::kIsDirectory) + ".\n";
  const Case cases[] = {
      {"converted, missing", kConvertedTableFile, Make::kNothing, 0, false, true, "", ""},
      {"stream, missing", kStreamTableFile, Make::kNothing, 0, false, false, "", ""},
      {"converted, unreadable", kConvertedTableFile, Make::kFolder, 0, true, true, folder_error, ""},
      {"stream, unreadable", kStreamTableFile, Make::kFolder, 0, true, false, folder_error, ""},
      {"converted, UTF-16", kConvertedTableFile, Make::kUtf16, 0, true, false, utf16_error, ""},
      {"stream, UTF-16", kStreamTableFile, Make::kUtf16, 0, true, false, utf16_error, ""},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const std::string path = dir.File("T.txt");
    if (c.make == Make::kFolder) testsupport::MakeDirectory(path);
    if (c.make == Make::kUtf16) testsupport::WriteFile(path, std::string("\xFF\xFEK\0e\0y\0", 8));
    TableFile file;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.Load(path, c.policy), c.loaded) << c.what;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              c.told ? "Can't open file \"" + path + "\".\n" : "")
        << c.what;
    const std::string prefix =
        c.make == Make::kUtf16 ? "ERROR: The table \"" : "ERROR: Can't read the table \"";
    EXPECT_EQ(err, c.error.empty() ? "" : prefix + path + c.error) << c.what;
    EXPECT_EQ(file.exists(), c.exists) << c.what;
    if (c.loaded) {
      EXPECT_EQ(file.ReadLine(), c.first_line) << c.what;
    }
  }
}

TEST(TableFileTest, TheHeaderEndsOnItsLastLine) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.File("T.txt"), "Name\tStats\t\n\tHP\tMP\nOne\t1\t2\n");
  for (HeaderKind kind : {HeaderKind::kOneRow, HeaderKind::kTwoRow}) {
    TableFile file;
    ASSERT_EQ(file.Load(dir.File("T.txt")), 1);
    TableHeader header;
    ASSERT_EQ(ReadHeader(file, kind, &header), 1);
    if (kind == HeaderKind::kOneRow) {
      EXPECT_EQ(header.line, 1);
      EXPECT_EQ(testsupport::EveryColumnName(header), (std::vector<std::string>{"Name", "Stats", ""}));
      EXPECT_EQ(file.ReadLine(), "\tHP\tMP");
    } else {
      EXPECT_EQ(header.line, 2);
      EXPECT_EQ(testsupport::EveryColumnName(header), (std::vector<std::string>{"Name", "Stats HP", "Stats MP"}));
      ASSERT_EQ(header.column_groups.size(), 2u);
      EXPECT_EQ(header.column_groups[1].span, 2);
      EXPECT_EQ(file.ReadLine(), "One\t1\t2");
    }
  }
}

using namespace std::string_literals;

// A direct table's bytes in a heap block of exactly their size, as a mapping
// has them: nothing after the last byte belongs to the text, and
// AddressSanitizer reports a reader that looks there.
class ExactText {
 public:
  explicit ExactText(const std::string& bytes)
      : size_(bytes.size()), bytes_(std::make_unique<char[]>(bytes.size())) {
    bytes.copy(bytes_.get(), size_);
  }
  // Points `file` at the bytes, read by the direct family's rules.
  void ReadInto(TableFile* file) const {
    file->Take("Table.txt", std::string_view(bytes_.get(), size_), kDirectTableFile);
  }

 private:
  size_t size_;
  std::unique_ptr<char[]> bytes_;
};

// A direct table's lines, each with the file's own line it stands on.
struct DirectLines {
  std::vector<std::string> lines;
  std::vector<int> file_lines;
};

DirectLines AllDirectLines(const std::string& bytes) {
  ExactText exact(bytes);
  TableFile file;
  exact.ReadInto(&file);
  DirectLines read;
  std::string_view line;
  while (file.NextLine(&line)) {
    read.lines.emplace_back(line);
    read.file_lines.push_back(file.file_line());
    EXPECT_EQ(file.line_number(), static_cast<int>(read.lines.size()));
  }
  return read;
}

// The direct family: any run of line ends is one break, so blank lines do
// not exist; lines are numbered as handed out, and each knows its file line.
TEST(TableFileTest, DirectTableBytesBecomeLines) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    std::vector<int> file_lines;
  };
  const Case cases[] = {
      {"LF lines", "head\na\tb\nc\n", {"head", "a\tb", "c"}, {1, 2, 3}},
      {"CR LF lines", "head\r\na\tb\r\nc\r\n", {"head", "a\tb", "c"}, {1, 2, 3}},
      {"CR-only lines", "head\ra\tb\rc\r", {"head", "a\tb", "c"}, {1, 2, 3}},
      // Line ends before the first line are passed over uncounted, as the
      // builders' messages have always numbered file lines.
      {"blank lines and mixed ends pass", "\n\nhead\n\n\r\na\tb\r\r\nc", {"head", "a\tb", "c"},
       {1, 4, 6}},
      {"CR CR LF is two line ends", "head\r\r\nrow\n", {"head", "row"}, {1, 3}},
      {"a last line without a line end", "head\na\tb\nc", {"head", "a\tb", "c"}, {1, 2, 3}},
      {"an empty text has no line", "", {}, {}},
      {"line ends only have no line", "\r\n\n\r", {}, {}},
      {"a zero byte ends only its line's text", "head\nb\0d\tx\n\0all gone\r\nafter\0"s,
       {"head", "b", "", "after"}, {1, 2, 3, 4}},
      {"a byte-order mark is part of the first line", "\xEF\xBB\xBFhead\nrow",
       {"\xEF\xBB\xBFhead", "row"}, {1, 2}},
      {"a trailing TAB and quotes stay", "head\t\n\"q\"\t x \n", {"head\t", "\"q\"\t x "}, {1, 2}},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    const DirectLines read = AllDirectLines(c.bytes);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
    EXPECT_EQ(read.lines, c.lines) << c.what;
    EXPECT_EQ(read.file_lines, c.file_lines) << c.what;
  }
}

TEST(TableFileTest, ASkippedDirectLineIsNotCounted) {
  ExactText exact("note\nhead\n\nrow\n");
  TableFile file;
  exact.ReadInto(&file);
  file.SkipLine();
  std::string_view line;
  ASSERT_TRUE(file.NextLine(&line));
  EXPECT_EQ(line, "head");
  EXPECT_EQ(file.line_number(), 1);
  EXPECT_EQ(file.file_line(), 2);
  ASSERT_TRUE(file.NextLine(&line));
  EXPECT_EQ(line, "row");
  EXPECT_EQ(file.line_number(), 2);
  EXPECT_EQ(file.file_line(), 4);
  // Read again from the start, as a table of two build steps is.
  file.Rewind();
  ASSERT_TRUE(file.NextLine(&line));
  EXPECT_EQ(line, "note");
  EXPECT_EQ(file.line_number(), 1);
}

// A direct table is mapped from its file; one that cannot be is only marked
// as not loaded (its builder tells it).
TEST(TableFileTest, DirectTablesAreMappedAndUnreadableOnesAreNotLoaded) {
  struct Case {
    const char* what;
    const char* bytes;  // null: no file
    bool loaded;
    bool exists;
  };
  const Case cases[] = {
      {"a table", "head\r\nrow\r\n", true, true},
      {"an empty file cannot be mapped", "", false, true},
      {"a missing table", nullptr, false, false},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const std::string path = dir.File("T.txt");
    if (c.bytes != nullptr) testsupport::WriteFile(path, c.bytes);
    TableFile file;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.Load(path, kDirectTableFile), c.loaded ? 1 : 0) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_EQ(file.loaded(), c.loaded) << c.what;
    EXPECT_EQ(file.exists(), c.exists) << c.what;
    if (c.loaded) {
      EXPECT_EQ(file.ReadLine(), "head") << c.what;
      EXPECT_EQ(file.ReadLine(), "row") << c.what;
      EXPECT_EQ(file.ReadLine(), "") << c.what;
      EXPECT_EQ(file.line_number(), 2) << c.what;
    }
  }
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
      {"", 1, {"", "", "", ""}},
      {"\t", 1, {"", "", "", ""}},
      {"1\t2\t3\t", 4, {"1", "2", "3", ""}},
      {"1\t2\t3\t4\t", 4, {"1", "2", "3", "4"}},
      {"a b\t\t\t", 4, {"a b", "", "", ""}},
  };
  for (const Case& c : cases) {
    std::array<std::string_view, 4> cells;
    cells.fill("stale");
    EXPECT_EQ(CutCells(c.line, cells), c.count) << c.line;
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i], c.cells[i]) << c.line << " cell " << i;
  }
}

// Lines of every length up to a few blocks of sixteen bytes, with TABs
// anywhere (first, last, in a row), each an exact heap copy so that a scan
// past its end is caught: cut by position and by name, they give the cells a
// plain search gives.
TEST(CutCellsTest, LinesOfAnyLengthCutAsAPlainSearchCutsThem) {
  uint32_t seed = 5;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int round = 0; round < 3000; ++round) {
    const size_t length = next() % 70;
    std::string text;
    for (size_t i = 0; i < length; ++i) {
      const uint32_t pick = next() % 8;
      text += pick == 0 ? '\t' : pick == 1 ? ' ' : static_cast<char>('a' + next() % 26);
    }
    auto copy = std::make_unique<char[]>(text.size() + 1);
    text.copy(copy.get(), text.size());
    const std::string_view line(copy.get(), text.size());
    // The plain cut: every TAB ends a cell.
    std::vector<std::string_view> plain;
    for (size_t start = 0;;) {
      const size_t tab = line.find('\t', start);
      const size_t size = tab == std::string_view::npos ? std::string_view::npos : tab - start;
      plain.push_back(line.substr(start, size));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    std::vector<std::string_view> by_name;
    SplitCells(line, &by_name);
    ASSERT_EQ(by_name.size(), plain.size()) << text;
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(by_name[i], TrimSpace(plain[i])) << text;
    for (const size_t wanted : {size_t{1}, size_t{3}, size_t{40}}) {
      std::vector<std::string_view> cells(wanted, "stale");
      const size_t count = CutCells(line, cells);
      // A line opening with a TAB has only its empty first cell.
      const size_t expected = (!line.empty() && line[0] == '\t') ? 1 : std::min(wanted, plain.size());
      ASSERT_EQ(count, expected) << text;
      for (size_t i = 0; i < wanted; ++i) {
        EXPECT_EQ(cells[i], i < count ? plain[i] : std::string_view()) << text << " cell " << i;
      }
    }
  }
}

}  // namespace
}  // namespace buildlib
