// End-to-end tests: the real journalbake run on tables in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "tests/container/test_chunks.h"
#include "tests/support/test_support.h"

namespace {

using namespace std::string_literals;
using container::testing::ListRecords;
using testsupport::Bytes;
using testsupport::FileExists;
using testsupport::Hex;
using testsupport::ReadFile;
using testsupport::RunResult;

// Briefing records carry fields tagged 00 to 05 for these six columns, then 06 with the record's
// index counted from 1, then 07 00.
constexpr char kBriefingHeader[] = "Mission\tStartX\tStartY\tChapter\tText\tTimeLimit\n";
// Quest records carry one field per column, tagged 00 to 0A; an empty list cell comes out as its
// tag and 00.
constexpr char kQuestHeader[] =
    "Quest\tReward\tExperience\tItems\tText\tGivers\tTargets\tZones\tNext\tFailures\tFlags\n";

// Both tables of a run in a fresh directory with an empty output folder "out".
class QuestRun {
 public:
  // Both tables start header-only, so each test changes only the table it is about; the program
  // writes into "out".
  QuestRun() {
    testsupport::MakeDirectory(dir_.File("out"));
    SetRaw("Briefing.txt", kBriefingHeader);
    SetRaw("Quests.txt", kQuestHeader);
  }
  void SetRaw(const std::string& table, const std::string& bytes) { testsupport::WriteFile(dir_.File(table), bytes); }
  // The result of unlink is ignored.
  void Remove(const std::string& table) { ::unlink(dir_.File(table).c_str()); }
  // Runs the built program with the temporary directory as its working directory, so table names
  // and "out" resolve inside it.
  RunResult Bake(const std::vector<std::string>& args = {"out"}) {
    return testsupport::Run(testsupport::ProgramPath("journalbake"), args, dir_.path());
  }
  std::string File(const std::string& name) const { return dir_.File(name); }
  std::string Database() const { return ReadFile(dir_.File("out/quests.qdb")); }

 private:
  testsupport::TempDir dir_;
};

// In the expected bytes each field is a tag byte, twice the data length, then the data: 00 04 42
// 00 is tag 0 with the two bytes "B\0". The cells become 1.5 (00 00 C0 3F), 2.0, integer 3, text
// "t" and 4.25 (00 00 88 40), then index 1.
TEST(JournalbakeTest, OneBriefingGivesThe58ByteDatabase) {
  QuestRun run;
  run.SetRaw("Briefing.txt", std::string(kBriefingHeader) + "B\t1.5\t2\t3\tt\t4.25\n");
  RunResult result = run.Bake();
  EXPECT_EQ(result.exit_status, 0) << result.out << result.err;
  // One dot per record written.
  EXPECT_EQ(result.out, "\nBuilding Briefing.txt:.\nBuilding Quests.txt:\nSaving database.\n");
  EXPECT_EQ(Hex(run.Database()),
            Hex(Bytes("01 5C 01 54 01 50 00 04 42 00 01 08 00 00 C0 3F 02 08 00 00 00 40 03 08 03 00 00 00 "
                      "04 04 74 00 05 08 00 00 88 40 06 08 01 00 00 00 07 00 02 00 00 00 02 0C 02 08 01 00 00 00")));
  // tempreg.reg is left behind, empty, in the working directory.
  EXPECT_EQ(ReadFile(run.File("tempreg.reg")), "");
}

TEST(JournalbakeTest, HeaderOnlyTablesGiveEmptyLists) {
  QuestRun run;
  // A trailing backslash on the output folder still writes to out/quests.qdb.
  RunResult result = run.Bake({"out\\"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(Hex(run.Database()), Hex(Bytes("01 08 01 00 02 00 00 00 02 0C 02 08 01 00 00 00")));
}

TEST(JournalbakeTest, BriefingRecordsWithIndexAndDefaults) {
  QuestRun run;
  // StartX -2.5 gives 00 00 20 C0, StartY "1e1" gives 10.0 (00 00 20 41), Chapter "7x" gives 7,
  // TimeLimit 60 gives 60.0 (00 00 70 42); cells past the sixth are dropped.
  run.SetRaw("Briefing.txt", std::string(kBriefingHeader) +
                                 "Ambush\t-2.5\t1e1\t7x\tThe road is watched.\t60\textra\tcells\r\n"
                                 "\r\n"
                                 "OnlyName\r\n"
                                 "\t1\t2\t3\tignored\t4\r\n");
  RunResult result = run.Bake();
  ASSERT_EQ(result.exit_status, 0);
  // Three dots: the blank line is no record.
  EXPECT_EQ(result.out, "\nBuilding Briefing.txt:...\nBuilding Quests.txt:\nSaving database.\n");
  std::vector<std::string> briefings = ListRecords(run.Database(), 1);
  ASSERT_EQ(briefings.size(), 3u);
  EXPECT_EQ(Hex(briefings[0]), Hex(Bytes("00 0E 41 6D 62 75 73 68 00  01 08 00 00 20 C0  02 08 00 00 20 41"
                                         "03 08 07 00 00 00  04 2A") +
                                   "The road is watched." + Bytes("00  05 08 00 00 70 42  06 08 01 00 00 00  07 00")));
  const std::string defaults = Bytes("01 08 00 00 00 00  02 08 00 00 00 00  03 08 00 00 00 00  04 02 00"
                                     "05 08 00 00 00 00");
  // A line holding only a name takes defaults for the other cells.
  EXPECT_EQ(Hex(briefings[1]), Hex(Bytes("00 12") + "OnlyName" + Bytes("00") + defaults +
                                   Bytes("06 08 02 00 00 00  07 00")));
  // An empty name gives 00 02 00 and defaults for every cell although the row holds values; index
  // 3 shows the blank line was not counted.
  EXPECT_EQ(Hex(briefings[2]), Hex(Bytes("00 02 00") + defaults + Bytes("06 08 03 00 00 00  07 00")));
}

TEST(JournalbakeTest, QuestRecordFromEveryKindOfCell) {
  QuestRun run;
  run.SetRaw("Quests.txt", std::string(kQuestHeader) +
                               "Q\t2.7\t-3\tRing,Sword\tFind it\t\ta, b\t,x\tp,\t\t42\textra\n"
                               "Short\t5\n");
  RunResult result = run.Bake();
  ASSERT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, "\nBuilding Briefing.txt:\nBuilding Quests.txt:..\nSaving database.\n");
  std::vector<std::string> quests = ListRecords(run.Database(), 2);
  ASSERT_EQ(quests.size(), 2u);
  // Reward 2.7 comes out as 2.0 (00 00 00 40); Items splits on commas into Ring and Sword; Targets
  // keeps the space in " b"; Zones ",x" is one item, comma included; Next "p," ends with an empty
  // item; Flags 42 is the integer 2A.
  EXPECT_EQ(Hex(quests[0]), Hex(Bytes("00 04 51 00  01 08 00 00 00 40  02 08 00 00 40 C0"
                                      "03 1E 01 0A 52 69 6E 67 00 01 0C 53 77 6F 72 64 00"
                                      "04 10 46 69 6E 64 20 69 74 00  05 00"
                                      "06 12 01 04 61 00 01 06 20 62 00  07 0A 01 06 2C 78 00"
                                      "08 0E 01 04 70 00 01 02 00  09 00  0A 08 2A 00 00 00")));
  // A two-cell row: Reward 5.0, every other cell its default.
  EXPECT_EQ(Hex(quests[1]), Hex(Bytes("00 0C 53 68 6F 72 74 00  01 08 00 00 A0 40  02 08 00 00 00 00"
                                      "03 00  04 02 00  05 00 06 00 07 00 08 00 09 00  0A 08 00 00 00 00")));
}

// One dot per data line, however many, and every line its record in order.
TEST(JournalbakeTest, ALongTableGivesADotAndARecordPerLine) {
  const int kLines = 2500;
  std::string briefings = kBriefingHeader;
  // Each line puts i in Chapter and leaves the two cells before it empty.
  for (int i = 0; i < kLines; ++i) briefings += "M" + std::to_string(i) + "\t\t\t" + std::to_string(i) + "\r\n";
  QuestRun run;
  run.SetRaw("Briefing.txt", briefings);
  RunResult result = run.Bake();
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out, "\nBuilding Briefing.txt:" + std::string(kLines, '.') +
                            "\nBuilding Quests.txt:\nSaving database.\n");
  std::vector<std::string> records = ListRecords(run.Database(), 1);
  ASSERT_EQ(records.size(), static_cast<size_t>(kLines));
  const std::string last = std::to_string(kLines - 1);
  // "M2499" plus its zero byte is 6 bytes, hence 0C.
  EXPECT_EQ(Hex(records.back().substr(0, 2 + last.size() + 2)), Hex(Bytes("00 0C") + "M" + last + Bytes("00")));
  EXPECT_NE(records.back().find(Bytes("06 08 C4 09 00 00")), std::string::npos);  // index 2500
}

TEST(JournalbakeTest, MissingOrEmptyInputsReportedInCheckingOrder) {
  struct Case {
    std::vector<std::string> missing;
    std::vector<std::string> empty;
    const char* reported;
    bool folder = false;  // the reported table is a folder
  } cases[] = {
      {{"Quests.txt"}, {}, "Quests.txt"},
      {{"Briefing.txt", "Quests.txt"}, {}, "Briefing.txt"},
      {{"Quests.txt"}, {"Briefing.txt"}, "Briefing.txt"},
      {{}, {}, "Quests.txt", true},
  };
  // Tables are checked Briefing.txt first, then Quests.txt; only the first failure is reported, an
  // empty table counts as one that cannot be opened, and the exit status stays 0.
  for (const Case& c : cases) {
    QuestRun run;
    for (const std::string& table : c.missing) run.Remove(table);
    for (const std::string& table : c.empty) run.SetRaw(table, "");
    // A folder in place of the table cannot be opened either, and gets its own warning on standard
    // error.
    if (c.folder) {
      run.Remove(c.reported);
      std::filesystem::create_directory(run.File(c.reported));
    }
    RunResult result = run.Bake();
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, std::string("Can't open file: ") + c.reported + "\n");
    // A table that is there but not taken is said on standard error too.
    for (const std::string& table : c.empty) {
      EXPECT_NE(result.err.find(table + ": warning: the table is empty; no database is written "
                                        "without it\n"),
                std::string::npos)
          << result.err;
    }
    if (c.folder) {
      EXPECT_NE(result.err.find(std::string(c.reported) + ": warning: can't read the table: "),
                std::string::npos)
          << result.err;
    }
    // A failed check writes neither the database nor tempreg.reg.
    EXPECT_FALSE(FileExists(run.File("out/quests.qdb")));
    EXPECT_FALSE(FileExists(run.File("tempreg.reg")));
  }
}

TEST(JournalbakeTest, UnwritableOutputKeepsThePreviousDatabase) {
  QuestRun run;
  testsupport::WriteFile(run.File("out/quests.qdb"), "previous");
  // The read-only folder makes saving fail after both tables are built.
  testsupport::MakeReadOnly(run.File("out"));
  RunResult locked = run.Bake();
  // Restored right after the run so the folder can be read and listed below.
  testsupport::MakeWritable(run.File("out"));
  if (testsupport::PermissionsApply()) {  // root writes anyway, and so does Windows
    EXPECT_EQ(locked.exit_status, 1);
    EXPECT_EQ(locked.out, "\nBuilding Briefing.txt:\nBuilding Quests.txt:\nSaving database.\n"
                          "Could not open source file: Permission denied\n");
    EXPECT_EQ(ReadFile(run.File("out/quests.qdb")), "previous");
  }
  // tempreg.reg is written before saving fails, and out keeps only the old database, with no
  // partial file beside it.
  EXPECT_TRUE(FileExists(run.File("tempreg.reg")));
  EXPECT_EQ(testsupport::ListDir(run.File("out")).size(), 1u);
}

TEST(JournalbakeTest, AZeroByteEndsItsLinesTextAndTheRunGoesOn) {
  QuestRun run;
  // Blank lines, which the parser passes over, put the zero bytes past the
  // first block: in it, a zero byte would make the table not text.
  const std::string past_the_first_block(4096, '\n');
  // A zero byte drops the rest of its line: B gets StartX 1.5 but StartY's default, "\0X\t9"
  // becomes an empty-name record, and C gets 2.0.
  run.SetRaw("Briefing.txt", kBriefingHeader + past_the_first_block + "B\t1.5\0\t2\n\0X\t9\nC\t2\n"s);
  // Items keeps Ring and Sw and loses the rest of the line, Text 7 included; R gets Reward 3.0.
  run.SetRaw("Quests.txt", kQuestHeader + past_the_first_block + "Q\t1\t2\tRing,Sw\0ord,Axe\t7\nR\t3\n"s);
  RunResult result = run.Bake();
  ASSERT_EQ(result.exit_status, 0) << result.out;
  EXPECT_EQ(result.out, "\nBuilding Briefing.txt:...\nBuilding Quests.txt:..\nSaving database.\n");
  std::vector<std::string> briefings = ListRecords(run.Database(), 1);
  ASSERT_EQ(briefings.size(), 3u);
  const std::string defaults = Bytes("02 08 00 00 00 00  03 08 00 00 00 00  04 02 00  05 08 00 00 00 00");
  EXPECT_EQ(Hex(briefings[0]), Hex(Bytes("00 04 42 00  01 08 00 00 C0 3F") + defaults + Bytes("06 08 01 00 00 00  07 00")));
  EXPECT_EQ(Hex(briefings[1]), Hex(Bytes("00 02 00  01 08 00 00 00 00") + defaults + Bytes("06 08 02 00 00 00  07 00")));
  EXPECT_EQ(Hex(briefings[2]), Hex(Bytes("00 04 43 00  01 08 00 00 00 40") + defaults + Bytes("06 08 03 00 00 00  07 00")));
  std::vector<std::string> quests = ListRecords(run.Database(), 2);
  ASSERT_EQ(quests.size(), 2u);
  EXPECT_EQ(Hex(quests[0]), Hex(Bytes("00 04 51 00  01 08 00 00 80 3F  02 08 00 00 00 40"
                                      "03 18 01 0A 52 69 6E 67 00 01 06 53 77 00"
                                      "04 02 00  05 00 06 00 07 00 08 00 09 00  0A 08 00 00 00 00")));
  EXPECT_EQ(Hex(quests[1].substr(0, 10)), Hex(Bytes("00 04 52 00  01 08 00 00 40 40")));
}

}  // namespace
