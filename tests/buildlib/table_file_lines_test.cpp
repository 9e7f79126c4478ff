// How a converted table's file becomes lines and its header: the encoding
// rules, where lines end and how they are numbered, one case per rule.
#include "buildlib/table_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildlib/table_header.h"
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
      {"a zero byte ends the text", std::string("Key\nOne\0\nTwo\n", 13), {"Key", "One"}},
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
      {"stream, unreadable", kStreamTableFile, Make::kFolder, 0, true, false, "", ""},
      {"converted, UTF-16", kConvertedTableFile, Make::kUtf16, 0, true, false, utf16_error, ""},
      // Taken as its bytes: the text ends at the first zero byte.
      {"stream, UTF-16", kStreamTableFile, Make::kUtf16, 1, true, false, "", "\xFF\xFEK"},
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
      EXPECT_EQ(header.column_names, (std::vector<std::string>{"Name", "Stats", ""}));
      EXPECT_EQ(file.ReadLine(), "\tHP\tMP");
    } else {
      EXPECT_EQ(header.line, 2);
      EXPECT_EQ(header.column_names, (std::vector<std::string>{"Name", "Stats HP", "Stats MP"}));
      ASSERT_EQ(header.column_groups.size(), 2u);
      EXPECT_EQ(header.column_groups[1].span, 2);
      EXPECT_EQ(file.ReadLine(), "One\t1\t2");
    }
  }
}

}  // namespace
}  // namespace buildlib
