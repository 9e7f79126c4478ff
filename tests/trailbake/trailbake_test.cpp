// End-to-end tests of trailbake: the real program runs in a temporary
// directory on small prints tables, and its database is compared byte for
// byte or read back with the same record code: the sixteen entries of each
// list filled by terrain type, the bloody phase of foot prints, the console,
// times out of range, the tenth error, damaged tables and the example tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "buildlib/builder_frame.h"
#include "buildlib/record_archive.h"
#include "buildlib/game_vocabulary.h"
#include "container/database_file.h"
#include "platform/paths.h"
#include "tests/support/test_support.h"
#include "trailbake/prints_database.h"

namespace trailbake {
namespace {

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;

// Two header rows: the groups, then their columns.
const std::string kPrintsHeader =
    "TerrainType\tClear Weather\t\t\tWeather Precipitation\t\t\n"
    "\tOpacity\tLifetime\tFadeout\tOpacity\tLifetime\tFadeout\n";
// Adds a third group, Bloody Precipitation, read only from the foot prints table.
const std::string kFootPrintsHeader =
    "TerrainType\tClear Weather\t\t\tWeather Precipitation\t\t\tBloody Precipitation\t\t\n"
    "\tOpacity\tLifetime\tFadeout\tOpacity\tLifetime\tFadeout\tOpacity\tLifetime\tFadeout\n";

// Runs the built program with the temporary directory as its working directory and "." as the
// default output place.
RunResult Bake(const TempDir& dir, const std::vector<std::string>& args = {"."}) {
  return testsupport::Run(testsupport::ProgramPath("trailbake"), args, dir.path());
}

using Database = PrintsDatabase;

// Reads the file back with the same SerializeRecord call used to write it, so each list comes back
// as structs.
Database ReadDatabase(const std::string& bytes) {
  Database database;
  container::ReadDatabase(bytes, [&](buildlib::ChunkArchive& archive) {
    buildlib::SerializeRecord(archive, database);
  });
  return database;
}

using testsupport::Chunk;
// The bytes expected after the main chunk in every database written here.
const std::string kFileTail = testsupport::DatabaseTail();

// A list chunk of 16 copies of `entry`.
std::string FullList(uint8_t id, const std::string& entry) {
  std::string entries;
  // kTerrainTypeCount is 16 here, matching the sixteen entries every full list is checked for.
  for (int i = 0; i < buildlib::kTerrainTypeCount; ++i) entries += entry;
  return Chunk(id, entries);
}

// Exact float comparison works because callers compute the expected value with the same float
// expression, for example 70 * 0.01f.
void ExpectPhase(const PrintPhase& phase, float opacity, int32_t lifetime, int32_t fadeout) {
  EXPECT_EQ(phase.opacity, opacity);
  EXPECT_EQ(phase.lifetime, lifetime);
  EXPECT_EQ(phase.fadeout, fadeout);
}

// Tables without data rows give sixteen new entries per list; foot prints
// carry the bloody precipitation chunk, the others do not. A missing table in
// between leaves only its own list empty.
TEST(TrailbakeTest, TablesWithoutRowsGiveSixteenEmptyEntries) {
  const std::string phase = Bytes("01 08 00 00 00 00  02 08 00 00 00 00  03 08 00 00 00 00");
  const std::string print_entry =
      Bytes("01 56  01 02 00  02 24") + phase + Bytes("03 24") + phase;
  const std::string foot_entry =
      Bytes("01 7E  01 02 00  02 24") + phase + Bytes("03 24") + phase + Bytes("0A 24") + phase;
  // These size checks guard the hand-written byte strings: 2+3+2+18+2+18 = 45 bytes for a print
  // entry, plus 2+18 = 65 for a foot entry.
  ASSERT_EQ(print_entry.size(), 45u);
  ASSERT_EQ(foot_entry.size(), 65u);

  TempDir dir;
  // Each table has its header rows only and no data rows.
  WriteFile(dir.File("BloodPrints.txt"), kPrintsHeader);
  WriteFile(dir.File("FootPrints.txt"), kFootPrintsHeader);
  WriteFile(dir.File("FirePrints.txt"), kPrintsHeader);
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Building blood prints list:\n"
            "Building foot prints list:\n"
            "Building fire prints list:\n"
            "Saving database.\n");
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  // The three lists are written in the order blood, foot, fire, under ids 1, 2 and 3.
  EXPECT_EQ(Hex(ReadFile(dir.File("prints.db"))),
            Hex(Chunk(1, FullList(1, print_entry) + FullList(2, foot_entry) +
                             FullList(3, print_entry)) +
                kFileTail));

  // The same directory is baked again, so prints.db is overwritten without the foot table.
  std::remove(dir.File("FootPrints.txt").c_str());
  run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Building blood prints list:\n"
            "Building foot prints list:Can't open file \"FootPrints.txt\".\n"
            "Building fire prints list:\n"
            "Saving database.\n");
  // The table that could not be opened gives an empty list chunk, not sixteen default entries.
  EXPECT_EQ(Hex(ReadFile(dir.File("prints.db"))),
            Hex(Chunk(1, FullList(1, print_entry) + Chunk(2, "") + FullList(3, print_entry)) +
                kFileTail));
}

TEST(TrailbakeTest, RowsFillEntriesByTerrainType) {
  TempDir dir;
  WriteFile(dir.File("BloodPrints.txt"),
            kPrintsHeader +
                "Grass\t70\t40\t4\t50\t20\t3\n"
                "rock\n"                         // every value from its default
                "sand\t10\t1\t1\t10\t1\t1\n"
                "Mud\t20\t2\t2\t20\t2\t2\n"      // unknown terrain: the undefined entry
                "SAND\t33\t2.5\t-1.9\t0.5\t0\t7\n"  // the later sand row wins
                "Tar Pit\t40\t3\t3\t40\t3\t3\n"    // replaces the earlier unknown terrain
                "%\t99\t99\t99\t99\t99\t99\n");  // no terrain type once '%' is trimmed
  // Seven rows arrive, but sand and SAND collapse into one, leaving six dots.
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  // Rows with the same first cell reach the builder as one row (the later
  // one), so the two sand rows show one dot.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "Building blood prints list:......\n");
  Database database = ReadDatabase(ReadFile(dir.File("prints.db")));
  ASSERT_EQ(database.bloodPrints.size(), 16u);
  const std::vector<TerrainPrint>& blood = database.bloodPrints;

  EXPECT_EQ(blood[0].name, "grass");
  // Times are converted at fifteen ticks per second: lifetime 40 becomes 600 and fadeout 4 becomes
  // 60; in the second phase 20 becomes 300 and 3 becomes 45.
  ExpectPhase(blood[0].clearWeather, 70 * 0.01f, 600, 60);
  ExpectPhase(blood[0].precipitation, 50 * 0.01f, 300, 45);

  EXPECT_EQ(blood[4].name, "rock");
  // A named row with empty cells gets the defaults: opacity 1.0, lifetime 900 (60 s) and fadeout
  // 15 (1 s).
  ExpectPhase(blood[4].clearWeather, 1.0f, 900, 15);
  ExpectPhase(blood[4].precipitation, 1.0f, 900, 15);

  EXPECT_EQ(blood[3].name, "sand");
  // Lifetimes are whole seconds: 2.5 counts as 2 before it turns into ticks.
  ExpectPhase(blood[3].clearWeather, 33 * 0.01f, 30, -15);
  ExpectPhase(blood[3].precipitation, 0.5f * 0.01f, 0, 105);

  // Terrain names are stored in lower case: "Tar Pit" becomes "tar pit", as "Grass" became
  // "grass".
  EXPECT_EQ(blood[8].name, "tar pit");
  ExpectPhase(blood[8].clearWeather, 40 * 0.01f, 45, 45);

  // Entries that no row names stay all zero with no name, unlike rock, whose row got the defaults.
  for (int i : {1, 2, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(blood[i].name, "");
    ExpectPhase(blood[i].clearWeather, 0, 0, 0);
    ExpectPhase(blood[i].precipitation, 0, 0, 0);
  }
}

TEST(TrailbakeTest, EveryTerrainNameFindsItsEntry) {
  std::string rows;
  for (const buildlib::VocabularyEntry& terrain : buildlib::kTerrainTypes) {
    // Each row puts the terrain's code in the Opacity cell, so the check below also shows that
    // code i sits at entry i.
    rows += std::string(terrain.text) + "\t" + std::to_string(terrain.code) + "\n";
  }
  TempDir dir;
  WriteFile(dir.File("FirePrints.txt"), kPrintsHeader + rows);
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  Database database = ReadDatabase(ReadFile(dir.File("prints.db")));
  ASSERT_EQ(database.firePrints.size(), 16u);
  for (int32_t i = 0; i < buildlib::kTerrainTypeCount; ++i) {
    EXPECT_EQ(database.firePrints[i].name, buildlib::kTerrainTypes[i].text);
    // Opacity cell i gives i * 0.01f.
    EXPECT_EQ(database.firePrints[i].clearWeather.opacity, static_cast<float>(i) * 0.01f);
  }
}

TEST(TrailbakeTest, FootPrintsReadTheBloodyPhase) {
  TempDir dir;
  WriteFile(dir.File("FootPrints.txt"), kFootPrintsHeader +
                                            "snow\t85\t90\t6\t70\t45\t5\t90\t60\t6\n"
                                            "ice\t10\t10\t2\n");
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  Database database = ReadDatabase(ReadFile(dir.File("prints.db")));
  ASSERT_EQ(database.footPrints.size(), 16u);
  EXPECT_EQ(database.footPrints[9].name, "snow");
  // 90 s becomes 1350 ticks and 6 s becomes 90; the precipitation phase gives 675 and 75; the
  // bloody phase gives 900 and 90.
  ExpectPhase(database.footPrints[9].clearWeather, 85 * 0.01f, 1350, 90);
  ExpectPhase(database.footPrints[9].precipitation, 70 * 0.01f, 675, 75);
  ExpectPhase(database.footPrints[9].bloodyPrecipitation, 90 * 0.01f, 900, 90);
  EXPECT_EQ(database.footPrints[10].name, "ice");
  // The ice row stops after clear weather, so its bloody phase takes the defaults 1.0, 900 and 15.
  ExpectPhase(database.footPrints[10].bloodyPrecipitation, 1.0f, 900, 15);
}

TEST(TrailbakeTest, ConsoleShowsTitlesDotsAndSaving) {
  TempDir dir;
  // The first column need not be the terrain type; a row without one still
  // shows its dot.
  WriteFile(dir.File("BloodPrints.txt"),
            "Id\t" + kPrintsHeader.substr(0, kPrintsHeader.find('\n') + 1) + "\t" +
                kPrintsHeader.substr(kPrintsHeader.find('\n') + 1) +
                "r1\tgrass\n"
                "r2\t\t50\n"
                "r3\tsand\n");
  WriteFile(dir.File("FootPrints.txt"), kFootPrintsHeader + "road\nwater\n");
  WriteFile(dir.File("FirePrints.txt"), kPrintsHeader + "lava\t100\t600\t20\n");
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Building blood prints list:...\n"
            "Building foot prints list:..\n"
            "Building fire prints list:.\n"
            "Saving database.\n");
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  Database database = ReadDatabase(ReadFile(dir.File("prints.db")));
  EXPECT_EQ(database.bloodPrints[0].name, "grass");
  EXPECT_EQ(database.bloodPrints[3].name, "sand");
  // Entry 8 is not named by any row in this table and stays empty.
  EXPECT_EQ(database.bloodPrints[8].name, "");
  // Lava's 600 s lifetime becomes 600 * 15 = 9000 ticks.
  EXPECT_EQ(database.firePrints[13].clearWeather.lifetime, 9000);
  // The last converted table's registry file stays; no INI text does.
  EXPECT_TRUE(testsupport::FileExists(dir.File("tempreg.reg")));
  EXPECT_FALSE(testsupport::FileExists(dir.File("tempreg.ini")));
}

TEST(TrailbakeTest, TimesBeyondTheTickRangeAreReportedAndClamped) {
  TempDir dir;
  WriteFile(dir.File("BloodPrints.txt"),
            kPrintsHeader + "grass\t1\t143165576\t-143165577\t1\t200000000\t1\n");
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(testsupport::WithoutWarnings(run.err),
            "ERROR: \"BloodPrints.txt\", row \"grass\": \"Clear Weather Fadeout\" -143165577 "
            "seconds is out of range (-143165576 to 143165576); stored as -2147483648 ticks.\n"
            "BloodPrints.txt:3: error: column D \"Clear Weather Fadeout\": -143165577 seconds is "
            "out of range (-143165576 to 143165576); stored as -2147483648 ticks\n"
            "ERROR: \"BloodPrints.txt\", row \"grass\": \"Weather Precipitation Lifetime\" "
            "200000000 seconds is out of range (-143165576 to 143165576); stored as "
            "2147483647 ticks.\n"
            "BloodPrints.txt:3: error: column F \"Weather Precipitation Lifetime\": 200000000 "
            "seconds is out of range (-143165576 to 143165576); stored as 2147483647 ticks\n");
  Database database = ReadDatabase(ReadFile(dir.File("prints.db")));
  // 143165576 s is exactly the top of the range and is stored without clamping.
  EXPECT_EQ(database.bloodPrints[0].clearWeather.lifetime, 143165576 * 15);
  EXPECT_EQ(database.bloodPrints[0].clearWeather.fadeout, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(database.bloodPrints[0].precipitation.lifetime, std::numeric_limits<int32_t>::max());
}

TEST(TrailbakeTest, TenthReportedErrorEndsTheRunWithoutDatabase) {
  TempDir dir;
  std::string rows;
  for (const char* terrain : {"grass", "sand", "rock", "snow", "ice"}) {
    // Each row has two out-of-range times, Lifetime and Fadeout, so five rows give ten reports.
    rows += std::string(terrain) + "\t1\t200000000\t200000000\n";
  }
  WriteFile(dir.File("BloodPrints.txt"), kPrintsHeader + rows);
  RunResult run = Bake(dir);
  // The tenth report stops the run with status 255 after the fifth dot.
  EXPECT_EQ(run.exit_status, 255);
  // The output ends mid-line with no "Saving database." line.
  EXPECT_EQ(run.out, "Building blood prints list:.....");
  EXPECT_FALSE(testsupport::FileExists(dir.File("prints.db")));
}

// Malformed tables end in a database (with what could be read) or in a
// clear message, never in a crash or a partial file.
TEST(TrailbakeTest, BadTablesNeverCrashOrLeavePartialFiles) {
  // Fixed seeds make the random inputs the same on every run, so a failure can be repeated.
  const std::string noise = testsupport::RandomTextBytes(4096, 61);
  const std::string texty_noise =
      testsupport::RandomText(4096, "ab%[]=\t\t\r\n\n ,.0123456789-eE", 62);

  struct Case {
    const char* what;
    std::string table;
  };
  const Case cases[] = {
      {"random bytes", noise},
      {"random table-like text", texty_noise},
      {"random bytes after the header", kFootPrintsHeader + noise},
      {"empty file", ""},
      {"one header row only", "TerrainType\tClear Weather\t\t\n"},
      {"second header row shorter than the groups", "TerrainType\tClear Weather\t\t\n\tOpacity\n"
                                                     "grass\t5\t6\t7\n"},
      {"no group before the first column", "\tClear Weather\t\n\tOpacity\tLifetime\nx\t1\t2\n"},
      {"fewer cells than columns", kFootPrintsHeader + "grass\t5\n"},
      {"more cells than columns", kFootPrintsHeader + "grass\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\n"},
      {"first cell ending in %", kFootPrintsHeader + "grass%\t5%\n%%\t1\n"},
      {"huge and odd numbers", kFootPrintsHeader + "ice\t1e40\t1e40\t-1e40\tnan\t2147483648\n"},
  };
  const auto NamesNoColumn = [](std::string_view what) {
    // Only the two random cases are expected to fail; the odd headers below still bake.
    return what == "random bytes" || what == "random table-like text";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // All three tables get the same text.
    for (const char* table : {kBloodPrintsTable, kFootPrintsTable, kFirePrintsTable}) {
      WriteFile(dir.File(table), c.table);
    }
    RunResult run = Bake(dir);
    ASSERT_FALSE(run.signaled) << run.err;
    EXPECT_TRUE(run.out.starts_with("Building blood prints list:")) << run.out;
    // Noise under a header that names no column would be rows of defaults:
    // the tables fail, nothing is written.
    if (NamesNoColumn(c.what)) {
      EXPECT_EQ(run.exit_status, 1) << run.err;
      EXPECT_NE(run.err.find("the header names none of the table's columns"), std::string::npos) << run.err;
      EXPECT_FALSE(testsupport::FileExists(dir.File("prints.db")));
      continue;
    }
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with("Saving database.\n")) << run.out;
    for (const std::string& file : testsupport::ListDir(dir.path())) {
      EXPECT_TRUE(file.ends_with(".txt") || file == "prints.db" || file == "tempreg.reg") << file;
    }
    Database database = ReadDatabase(ReadFile(dir.File("prints.db")));
    for (size_t size : {database.bloodPrints.size(), database.footPrints.size(),
                        database.firePrints.size()}) {
      // Each list is either empty, when its table could not be used, or full with all sixteen
      // entries.
      EXPECT_TRUE(size == 0 || size == 16u) << size;
    }
  }
}

TEST(TrailbakeTest, ExampleTablesBake) {
  TempDir dir;
  for (const char* table : {kBloodPrintsTable, kFootPrintsTable, kFirePrintsTable}) {
    WriteFile(dir.File(table), testsupport::ExampleTable("trailbake", table));
  }
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  Database database = ReadDatabase(ReadFile(dir.File("prints.db")));
  ASSERT_EQ(database.footPrints.size(), 16u);
  EXPECT_EQ(database.footPrints[9].name, "snow");
  // The example snow entry is expected to carry a positive bloody-phase lifetime.
  EXPECT_GT(database.footPrints[9].bloodyPrecipitation.lifetime, 0);
  EXPECT_EQ(database.bloodPrints.size(), 16u);
  EXPECT_EQ(database.firePrints.size(), 16u);
}

}  // namespace
}  // namespace trailbake
