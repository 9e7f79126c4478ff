// The quest records: list cells cut into pieces, and quests.qdb read back
// through its declarations.
#include "journalbake/quest_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildlib/builder_frame.h"
#include "buildlib/record_archive.h"
#include "buildlib/record_fields.h"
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
  ASSERT_EQ(buildlib::SaveDatabase(again.path() + "/", "quests.qdb", [&](buildlib::ChunkArchive& archive) {
              buildlib::SerializeRecord(archive, database);
            }), 1);
  EXPECT_EQ(Hex(testsupport::ReadFile(again.File("quests.qdb"))), Hex(bytes));
}

}  // namespace
}  // namespace journalbake
