// A group writes its speakers' chunks straight from their lines' cells when
// it writes a database: the bytes must be those of the speaker records the
// lines stand for, written from their declarations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildlib/console_sink.h"
#include "buildlib/record_archive.h"
#include "container/database_file.h"
#include "directtable/input_tables.h"
#include "speechbake/ack_database.h"
#include "speechbake/ack_records.h"
#include "speechbake/speechbake_kind.h"

namespace speechbake {
namespace {

AckLine Line(std::string sound, int32_t weight, std::string subtitle, std::string animation,
             int32_t flags = 0) {
  return AckLine{std::move(sound), weight, std::move(subtitle), std::move(animation), flags};
}

TEST(SpeakerWritingTest, SpeakersWrittenFromCellsAreTheirRecordsBytes) {
  const directtable::TableStep order[] = {{"HeroAcks.txt", kHeroTable}, {"NPCs.txt", kNpcTable}};
  const std::string header = "Name\tSituation\tSound\tWeight\tSubtitle\tAnimation\n";
  const std::string heroes = header +
      "Zed\tMove\tz1\t2.7\tOn my way\trun\textra\t1\n"  // a real weight is read as C reads it
      "abe\tBored\tb1\t1\tsigh\tyawn\t1\t0\t1\t3\n"    // flags: 1 | 1 << 2 | 3 << 3
      "Zed\tMove\tz2\t\t\t\n"                          // empty cells read as their defaults
      "Zed\tCast\tz3\t-4\t\t\t1\t1\n"                  // a situation without flags ignores their cells
      "abe\tBored\tb2\n"                               // a short line: every later cell empty
      "abe\tAttack\t\t9\tnot stored\n"                 // no sound: no line, the speaker stays
      "Zed\tMove\tz4\tx\ttab\tt\t" + std::string(30, '1') + "\n";  // more cells than are read
  const std::string npcs = header + "Npc\tWhile In Rest State\tn1\t3\t\t\n";

  directtable::InputTables inputs;
  inputs.emplace_back().Take(order[0].file_name, heroes, buildlib::kDirectTableFile);
  inputs.emplace_back().Take(order[1].file_name, npcs, buildlib::kDirectTableFile);
  AckDatabase database;
  testing::internal::CaptureStdout();
  buildlib::ConsoleSink console;
  for (size_t i = 0; i < inputs.size(); ++i) ASSERT_TRUE(database.ParseTable(order[i], &inputs[i], console));
  testing::internal::GetCapturedStdout();
  const std::string written =
      container::DatabaseBytes(1, [&](buildlib::ChunkArchive& archive) { database.WriteLists(archive); });

  // Speakers in the order of their names' bytes; lines in file order within
  // their situation.
  AckRecords expected;
  HeroSpeaker& zed = expected.heroes.emplace_back();
  zed.name = "Zed";
  zed.situations[1] = {Line("z1", 2, "On my way", "run"), Line("z2", 0, "", ""), Line("z4", 0, "tab", "t")};
  zed.situations[3] = {Line("z3", -4, "", "")};
  HeroSpeaker& abe = expected.heroes.emplace_back();
  abe.name = "abe";
  abe.situations[22] = {Line("b1", 1, "sigh", "yawn", 1 | 1 << 2 | 3 << 3), Line("b2", 0, "", "")};
  NpcSpeaker& npc = expected.npcs.emplace_back();
  npc.name = "Npc";
  npc.situations[1] = {Line("n1", 3, "", "")};
  const std::string declared = container::DatabaseBytes(
      1, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, expected); });
  EXPECT_EQ(written, declared);
}

}  // namespace
}  // namespace speechbake
