// The quest records: list cells cut into pieces, quests.qdb read back
// through its declarations, and its lists written straight from the cells.
#include "buildlib/console_sink.h"
#include "journalbake/quest_database.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/builder_frame.h"
#include "buildlib/record_archive.h"
#include "buildlib/record_fields.h"
#include "buildlib/table_cells.h"
#include "buildlib/table_file.h"
#include "tests/container/test_chunks.h"
#include "tests/support/test_support.h"

namespace journalbake {
namespace {

using testsupport::Bytes;
using testsupport::Hex;

// The quest chunk the archive writes for a quest whose cell 3 (list id 3)
// holds `cell`: the list chunk of that id.
std::string ItemsChunk(const std::string& cell) {
  const std::string_view cells[] = {"Q", "", "", cell};
  Quest quest;
  buildlib::FillFromCells(cells, quest);
  const std::string file = container::DatabaseBytes(
      1, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, quest); });
  std::vector<container::testing::Chunk> chunks =
      container::testing::Chunks(container::testing::Find(container::testing::Chunks(file), 1));
  std::string data = container::testing::Find(chunks, 3);
  return testsupport::Chunk(3, data);
}

// The chunk a list of `pieces` must give: one text chunk with id 1 each.
std::string Expected(uint8_t id, std::initializer_list<std::string> pieces) {
  std::string payload;
  for (const std::string& piece : pieces) payload += testsupport::TextChunk(1, piece);
  return testsupport::Chunk(id, payload);
}

TEST(QuestListTest, RingAndSwordBytes) {
  EXPECT_EQ(Hex(ItemsChunk("Ring,Sword")),
            Hex(Bytes("03 1E 01 0A 52 69 6E 67 00 01 0C 53 77 6F 72 64 00")));
  EXPECT_EQ(Hex(ItemsChunk("")), Hex(Bytes("03 00")));
}

TEST(QuestListTest, PiecesAreKeptAsWritten) {
  struct Case {
    const char* cell;
    std::initializer_list<std::string> pieces;
  } cases[] = {
      {"Ring", {"Ring"}},
      {"a, b", {"a", " b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"a,,", {"a", "", ""}},
      {",a,b", {",a,b"}},
      {",", {","}},
      {" ", {" "}},
      {"\"x\",y", {"\"x\"", "y"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(ItemsChunk(c.cell)), Hex(Expected(3, c.pieces))) << c.cell;
}

// The example quests.qdb, read back through the declarations alone, gives the
// tables' values, and written again gives the same bytes.
TEST(QuestDatabaseTest, ReadsBackThroughItsDeclarations) {
  testsupport::TempDir dir;
  for (const char* table : {"Briefing.txt", "Quests.txt"}) {
    testsupport::WriteFile(dir.File(table), testsupport::ExampleTable("journalbake", table));
  }
  testsupport::RunResult result =
      testsupport::Run(testsupport::ProgramPath("journalbake"), {"."}, dir.path());
  ASSERT_EQ(result.exit_status, 0) << result.out;
  const std::string bytes = testsupport::ReadFile(dir.File("quests.qdb"));

  QuestRecords database;
  container::ReadDatabase(bytes, [&](buildlib::ChunkArchive& archive) {
    buildlib::SerializeRecord(archive, database);
  });
  ASSERT_FALSE(database.briefings.empty());
  ASSERT_FALSE(database.quests.empty());
  EXPECT_EQ(database.briefings[0].mission, "Village Under Siege");
  EXPECT_EQ(database.briefings[0].start_x, 12.5f);
  EXPECT_EQ(database.briefings[0].index, 1);
  EXPECT_EQ(database.briefings.back().index, static_cast<int32_t>(database.briefings.size()));
  EXPECT_EQ(database.quests[0].quest, "Clear The Mill");
  EXPECT_EQ(database.quests[0].reward, 150.0f);
  EXPECT_EQ(database.quests[0].givers, std::vector<std::string>{"Miller Oswin"});
  EXPECT_TRUE(database.quests[0].failures.empty());

  testsupport::TempDir again;
  buildlib::ConsoleSink console;
  ASSERT_EQ(buildlib::SaveDatabase(console, again.path() + "/", "quests.qdb", [&](buildlib::ChunkArchive& archive) {
              buildlib::SerializeRecord(archive, database);
            }), 1);
  EXPECT_EQ(Hex(testsupport::ReadFile(again.File("quests.qdb"))), Hex(bytes));
}

// The lists write each line's chunks straight from its cells: the bytes must
// be those of the records the lines give, filled from the same cells and
// written from their declarations.
TEST(QuestDatabaseTest, LinesWrittenFromCellsAreTheirRecordsBytes) {
  const std::vector<std::string> briefing_lines = {
      "Village\t12.5\t-2\t3\tThe mill burns.\t0.25",
      "Alone",                                    // one cell: every other at its default
      "\tStarts with a TAB\t1",                 // a row without a key
      "Far\t1e3\tabc\t2.9\t\t7\tlater\tcells",  // numbers as C reads them, later cells ignored
      "Empty\t\t\t\t\t",
  };
  const std::vector<std::string> quest_lines = {
      "Mill\t150\t2.7\tRing,Sword\tClear it.\ta,,b\t,x\ty,\t\tz\t3",
      "Bare",
      "\tno key\t5",
      "Wide\t-5\t\t \t\t\t\t\t\t\t\t12\textra",
  };
  std::string briefings = "Mission\tStartX\tStartY\tChapter\tText\tTimeLimit\n";
  std::string quests = "Quest\tReward\tExperience\tItems\tText\tGivers\n";
  QuestRecords expected;
  for (const std::string& line : briefing_lines) {
    briefings += line + "\n";
    std::array<std::string_view, kBriefingCells> cells;
    buildlib::CutCells(line, cells);
    Briefing& briefing = expected.briefings.emplace_back();
    buildlib::FillFromCells(cells, briefing);
    briefing.index = static_cast<int32_t>(expected.briefings.size());
  }
  for (const std::string& line : quest_lines) {
    quests += line + "\r\n";
    std::array<std::string_view, kQuestCells> cells;
    buildlib::CutCells(line, cells);
    buildlib::FillFromCells(cells, expected.quests.emplace_back());
  }

  const directtable::TableStep order[] = {{"Briefing.txt", kBriefingTable}, {"Quests.txt", kQuestTable}};
  buildlib::TableFile tables[2];
  tables[0].Take(order[0].file_name, briefings, buildlib::kDirectTableFile);
  tables[1].Take(order[1].file_name, quests, buildlib::kDirectTableFile);
  QuestDatabase database;
  testing::internal::CaptureStdout();
  buildlib::ConsoleSink console;
  for (size_t i = 0; i < 2; ++i) ASSERT_TRUE(database.ParseTable(order[i], &tables[i], console));
  testing::internal::GetCapturedStdout();
  const std::string written =
      container::DatabaseBytes(1, [&](buildlib::ChunkArchive& archive) { database.WriteLists(archive); });
  const std::string declared = container::DatabaseBytes(
      1, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, expected); });
  EXPECT_EQ(Hex(written), Hex(declared));
}

}  // namespace
}  // namespace journalbake
