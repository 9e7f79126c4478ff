// End-to-end tests of talentbake: the real program runs in a temporary
// directory on small skills and perks tables, and its database is compared
// byte for byte or read back with the same record code: the cells and their
// defaults, the record order and the console's dots, perk chunks, damaged
// tables and rows of odd shapes, and the example tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "buildlib/builder_frame.h"
#include "buildlib/record_archive.h"
#include "container/database_file.h"
#include "talentbake/perks_database.h"
#include "tests/support/test_support.h"

namespace talentbake {
namespace {

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;

// Rows below this header are tab-separated in the same column order; a row with fewer cells leaves
// the later columns to their defaults.
const char kSkillsHeader[] = "Name\tCode\tTexture Type Index\tBase Attributes\n";
// Fifteen columns, so in a perk row the Skill cell sits after five tabs (column F) and the Active
// cell after fourteen.
const char kPerksHeader[] =
    "Name\tCode\tTexture Type Index\tPerk\tPerk Exclusive\tSkill\tSL\tStr\tDex\tInt\tCost\t"
    "Modifier\tMult\tAdd\tActive\n";

// Runs the built program with the temporary directory as its working directory; the default
// argument "." makes that same directory the output place.
RunResult Bake(const TempDir& dir, const std::vector<std::string>& args = {"."}) {
  return testsupport::Run(testsupport::ProgramPath("talentbake"), args, dir.path());
}

using Database = PerksDatabase;

// Reads the file back with the same SerializeRecord call used to write it, so each field is filled
// from its chunk and the test compares plain values rather than bytes.
Database ReadDatabase(const std::string& bytes) {
  Database database;
  container::ReadDatabase(bytes, [&](buildlib::ChunkArchive& archive) {
    buildlib::SerializeRecord(archive, database);
  });
  return database;
}

// Only Skills.txt exists here; the program must still finish with status 0 and save a database
// holding one skill and no perks.
TEST(TalentbakeTest, OneSkillWithoutPerksTable) {
  TempDir dir;
  WriteFile(dir.File("Skills.txt"), std::string(kSkillsHeader) + "Melee\tMEL\t3\tStr\n");
  // "out\" names the directory out.
  std::filesystem::create_directory(dir.File("out"));
  // The database is expected under out/perks.pdb, read below, rather than beside the tables.
  RunResult run = Bake(dir, {"out\\"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Building skills list:.\n"
            "Building perks list:Can't open file \"Perks.txt\".\n"
            "Saving database.\n");
  // WithoutWarnings drops warning lines, so this fails only on errors or other stray output.
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  // Compared as hex text so that a mismatch prints both byte strings in readable form.
  EXPECT_EQ(Hex(ReadFile(dir.File("out/perks.pdb"))),
            Hex(Bytes("01 44 01 3C 01 38 00 0C 4D 65 6C 65 65 00 01 08 4D 45 4C 00 02 08 03 00 00 "
                      "00 0A 0C 01 08 53 74 72 00 02 00 00 00 02 0C 02 08 01 00 00 00")));
  // The converted table's registry file stays behind; its INI text does not.
  EXPECT_EQ(testsupport::ListDir(dir.path()),
            (std::vector<std::string>{"Skills.txt", "out", "tempreg.reg"}));
}

TEST(TalentbakeTest, RecordsKeepTableOrderAndConsoleShowsOneDotPerRow) {
  TempDir dir;
  // Names differing only in their digits land in the converter's slots out of
  // row order; descending numbers make any slot order show.
  std::string skills = kSkillsHeader;
  std::vector<std::string> names;
  // Counts down from 40 to 0, giving 41 rows: "Skill 280" with code S40 and texture index 40
  // first, "Skill 0" with index 0 last.
  for (int i = 40; i >= 0; --i) {
    names.push_back("Skill " + std::to_string(i * 7));
    skills += names.back() + "\tS" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
  }
  WriteFile(dir.File("Skills.txt"), skills);
  // Three perk rows with only a Name cell, in an order that is not alphabetical, so any sorting
  // would show.
  WriteFile(dir.File("Perks.txt"), std::string(kPerksHeader) + "Zeal\nAim\nBrew\n");
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  // One dot per data row: 41 dots for the skills and three for the perks.
  EXPECT_EQ(run.out, "Building skills list:" + std::string(names.size(), '.') +
                         "\nBuilding perks list:...\nSaving database.\n");
  Database database = ReadDatabase(ReadFile(dir.File("perks.pdb")));
  ASSERT_EQ(database.skills.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(database.skills[i].name, names[i]);
    // Row i was written with loop value 40 - i, for example row 0 has index 40 and row 40 has
    // index 0.
    EXPECT_EQ(database.skills[i].textureTypeIndex, static_cast<int32_t>(40 - i));
  }
  ASSERT_EQ(database.perks.size(), 3u);
  EXPECT_EQ(database.perks[0].name, "Zeal");
  EXPECT_EQ(database.perks[1].name, "Aim");
  EXPECT_EQ(database.perks[2].name, "Brew");
}

TEST(TalentbakeTest, SkillCellsAndDefaults) {
  TempDir dir;
  // The attribute cell "Str, Dex , ,Int" is expected to become three items, with spaces trimmed
  // and the empty item dropped.
  WriteFile(dir.File("Skills.txt"), std::string(kSkillsHeader) +
                                        "Melee\tMEL\t3\tStr, Dex , ,Int\n"
                                        "Tame\n"
                                        "Astral\t\t2.9\tInt\n");
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  Database database = ReadDatabase(ReadFile(dir.File("perks.pdb")));
  ASSERT_EQ(database.skills.size(), 3u);
  EXPECT_EQ(database.skills[0].code, "MEL");
  EXPECT_EQ(database.skills[0].baseAttributes, (std::vector<std::string>{"Str", "Dex", "Int"}));
  EXPECT_EQ(database.skills[1].code, "none");
  EXPECT_EQ(database.skills[1].textureTypeIndex, -1);
  EXPECT_TRUE(database.skills[1].baseAttributes.empty());
  // For example, the cell 2.9 is stored as 2.
  EXPECT_EQ(database.skills[2].textureTypeIndex, 2);  // a real truncates toward zero
  // A skill without attributes writes its list as the empty chunk 0A 00.
  EXPECT_NE(ReadFile(dir.File("perks.pdb")).find(Bytes("02 08 FF FF FF FF 0A 00")),
            std::string::npos);
}

TEST(TalentbakeTest, PerkCellsAndDefaults) {
  struct Case {
    // Each row string starts with a tab, so "Perk<i>" followed by five tabs puts the skill word in
    // column F.
    const char* row;  // cells after Name, in header order
    const char* skill;
    // The index expected in eightSkillIndex, or kNo when the word is not found for that field.
    int32_t eight;
    int32_t three;
    // The expected Active value: a cell of 0 gives 0, while an absent cell, 5, -1 or "yes" each
    // give 1.
    uint8_t active;
  };
  constexpr int32_t kNo = kNoSkill;
  // The lower-case "science" and upper-case "TAME" are still found, but "melee fighting" is not
  // and keeps its text with both indices kNo.
  const Case cases[] = {
      {"\t\t\t\t\tMelee\t\t\t\t\t\t\t\t\t5", "Melee", 0, kNo, 1},
      {"\t\t\t\t\tStealing\t\t\t\t\t\t\t\t\t0", "Stealing", kNo, 1, 0},
      {"\t\t\t\t\tscience", "science", kNo, 0, 1},
      {"\t\t\t\t\tTAME", "TAME", kNo, 2, 1},
      {"\t\t\t\t\tAwareness\t\t\t\t\t\t\t\t\t-1", "Awareness", 7, kNo, 1},
      {"", "none", kNo, kNo, 1},
      {"\t\t\t\t\tmelee fighting", "melee fighting", kNo, kNo, 1},
      {"\t\t\t\t\tAstral\t\t\t\t\t\t\t\t\tyes", "Astral", 5, kNo, 1},
  };
  std::string perks = kPerksHeader;
  for (size_t i = 0; i < std::size(cases); ++i) {
    perks += "Perk" + std::to_string(i) + cases[i].row + "\n";
  }
  // One row with every number column filled.
  perks += "Full\tFUL\t12\tStun\t3\tMelee\t4.7\t2\t2.5\t-1.25\t5\t-6\t150\t7\t1\n";
  TempDir dir;
  // No Skills.txt is written, so the skill words are resolved without any skills table.
  WriteFile(dir.File("Perks.txt"), perks);
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  Database database = ReadDatabase(ReadFile(dir.File("perks.pdb")));
  // Eight case rows plus the Full row.
  ASSERT_EQ(database.perks.size(), std::size(cases) + 1);
  // The one word no block knows is named where it stands; the empty row is not.
  EXPECT_NE(run.err.find("Perks.txt:8: warning: column F \"Skill\": \"melee fighting\" is not a "
                         "skill; no skill was used\n"),
            std::string::npos)
      << run.err;
  // The empty row stores "none" as its skill but must produce no warning for it.
  EXPECT_EQ(run.err.find("\"none\" is not a skill"), std::string::npos) << run.err;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].skill);
    const Perk& perk = database.perks[i];
    EXPECT_EQ(perk.skill, cases[i].skill);
    EXPECT_EQ(perk.eightSkillIndex, cases[i].eight);
    EXPECT_EQ(perk.threeSkillIndex, cases[i].three);
    EXPECT_EQ(perk.active, cases[i].active);
    // Every case row leaves these cells empty, so each one shows its default: "none", -1, cost 1
    // and zeros.
    EXPECT_EQ(perk.code, "none");
    EXPECT_EQ(perk.perk, "none");
    EXPECT_EQ(perk.textureTypeIndex, -1);
    EXPECT_EQ(perk.cost, 1);
    EXPECT_EQ(perk.strValue, 0.0f);
    EXPECT_EQ(perk.sl, 0);
    EXPECT_EQ(perk.perkExclusive, 0);
  }
  const Perk& full = database.perks.back();
  EXPECT_EQ(full.name, "Full");
  EXPECT_EQ(full.code, "FUL");
  EXPECT_EQ(full.textureTypeIndex, 12);
  EXPECT_EQ(full.perk, "Stun");
  EXPECT_EQ(full.perkExclusive, 3);
  // The SL cell 4.7 is stored as 4.
  EXPECT_EQ(full.sl, 4);
  EXPECT_EQ(full.strValue, 2.0f);
  EXPECT_EQ(full.dexValue, 2.5f);
  EXPECT_EQ(full.intValue, -1.25f);
  EXPECT_EQ(full.cost, 5);
  EXPECT_EQ(full.modifier, -6);
  EXPECT_EQ(full.mult, 150);
  EXPECT_EQ(full.add, 7);
  EXPECT_EQ(full.active, 1);
}

TEST(TalentbakeTest, PerkChunksFollowTheirIds) {
  TempDir dir;
  // Each number column holds a distinct value, so a field written under the wrong chunk id or in
  // the wrong order changes the bytes.
  WriteFile(dir.File("Perks.txt"),
            std::string(kPerksHeader) + "P\tC\t1\tK\t9\tsense\t2\t1\t2\t3\t4\t5\t6\t7\t0\n");
  // Only the perks table exists, so the skills list is written empty.
  ASSERT_EQ(Bake(dir).exit_status, 0);
  EXPECT_EQ(Hex(ReadFile(dir.File("perks.pdb"))),
            Hex(Bytes("01 CA  01 00  02 C2  01 BE"  // main, empty skills, perks, one perk
                      "00 04 50 00  01 04 43 00  02 08 01 00 00 00  0A 04 4B 00"
                      "0B 0C 73 65 6E 73 65 00  0C 08 04 00 00 00  0D 08 FF FF FF 7F"
                      "0E 08 02 00 00 00  0F 08 00 00 80 3F  10 08 00 00 00 40"
                      "11 08 00 00 40 40  12 08 04 00 00 00  13 08 05 00 00 00"
                      "14 08 06 00 00 00  15 08 07 00 00 00  16 02 00  17 08 09 00 00 00"
                      "00 00  02 0C 02 08 01 00 00 00")));
}

// Malformed tables end in a database (with what could be read) or in a
// clear message, never in a crash or a partial file.
TEST(TalentbakeTest, BadTablesNeverCrashOrLeavePartialFiles) {
  // Fixed seeds make the random inputs the same on every run, so a failure can be repeated.
  const std::string noise = testsupport::RandomTextBytes(4096, 20240611);
  // The alphabet draws on the characters the named cases single out: tabs, line ends, '%',
  // brackets, '=' and number characters.
  const std::string texty_noise =
      testsupport::RandomText(4096, "ab%[]=\t\t\r\n\n ,.0123456789-", 20240612);

  struct Case {
    const char* what;
    std::string table;
  };
  // Each case text is written to both Skills.txt and Perks.txt.
  const Case cases[] = {
      {"random bytes", noise},
      {"random table-like text", texty_noise},
      {"random bytes after a header", kSkillsHeader + noise},
      {"empty file", ""},
      {"header only", kSkillsHeader},
      {"header without line feed", "Name\tCode"},
      {"fewer cells than columns", std::string(kSkillsHeader) + "Melee\n"},
      {"more cells than columns", std::string(kSkillsHeader) + "Melee\tMEL\t1\tStr\tx\ty\tz\n"},
      {"first cell ending in %", std::string(kSkillsHeader) + "Crit%\tCRT\n%\tX\n"},
      {"carriage returns", "Name\tCode\r\nMelee\tMEL\r\n\r\nTame\tTAM\r\n"},
      {"brackets and equals signs", "Na=me\t[Code]\n[x]\ty=z\n]\t[\n"},
  };
  const auto NamesNoColumn = [](std::string_view what) {
    // The header "Na=me\t[Code]" shares no name with the skills columns, just as noise usually
    // does not.
    return what == "random bytes" || what == "random table-like text" || what == "brackets and equals signs";
  };
  // A fresh directory for each case keeps one case's output from satisfying the next case's
  // checks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteFile(dir.File("Skills.txt"), c.table);
    WriteFile(dir.File("Perks.txt"), c.table);
    RunResult run = Bake(dir);
    // A signal means a crash; it is checked first because the exit status is meaningless then.
    ASSERT_FALSE(run.signaled) << run.err;
    EXPECT_TRUE(run.out.starts_with("Building skills list:")) << run.out;
    // Noise under a header that names no column would be rows of defaults:
    // the tables fail, nothing is written.
    if (NamesNoColumn(c.what)) {
      EXPECT_EQ(run.exit_status, 1) << run.err;
      EXPECT_NE(run.err.find("Skills.txt:1: error: the header names none of the table's columns"),
                std::string::npos) << run.err;
      // Not even a partial database file may exist after the failure.
      EXPECT_FALSE(testsupport::FileExists(dir.File("perks.pdb")));
      continue;
    }
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with("Saving database.\n")) << run.out;
    // Only the two inputs, the database and the registry file may remain; any other leftover file
    // fails the test.
    std::vector<std::string> files = testsupport::ListDir(dir.path());
    for (const std::string& file : files) {
      EXPECT_TRUE(file == "Skills.txt" || file == "Perks.txt" || file == "perks.pdb" ||
                  file == "tempreg.reg")
          << file;
    }
    Database database = ReadDatabase(ReadFile(dir.File("perks.pdb")));
    // Both tables hold the same text, so each readable row is expected to give one skill and one
    // perk.
    EXPECT_EQ(database.skills.size(), database.perks.size());
  }
}

TEST(TalentbakeTest, RowsOfOddShapes) {
  TempDir dir;
  // A blank line ends the table, so "Lost" is never read; "Crit%" and "CRT%" lose their '%', and
  // "50%" reads as 50.
  WriteFile(dir.File("Skills.txt"), std::string(kSkillsHeader) +
                                        "Melee\n"                              // fewer cells
                                        "Sense\tSNS\t4\tInt\textra\tcells\n"   // more cells
                                        "Crit%\tCRT%\t50%\n"                   // percent signs
                                        "\tnot a row\n"                        // no key
                                        "\r\n"                                 // no key either
                                        "Tame\tTAM\n"
                                        "\n"                                   // ends the table
                                        "Lost\tLST\n");
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  // Four dots for Melee, Sense, Crit and Tame; the two rows without a key show none.
  EXPECT_TRUE(run.out.starts_with("Building skills list:....\n")) << run.out;
  Database database = ReadDatabase(ReadFile(dir.File("perks.pdb")));
  ASSERT_EQ(database.skills.size(), 4u);
  EXPECT_EQ(database.skills[0].name, "Melee");
  EXPECT_EQ(database.skills[0].code, "none");
  // The extra cells after Int are ignored rather than appended to the attributes.
  EXPECT_EQ(database.skills[1].baseAttributes, std::vector<std::string>{"Int"});
  EXPECT_EQ(database.skills[2].name, "Crit");
  EXPECT_EQ(database.skills[2].code, "CRT");
  EXPECT_EQ(database.skills[2].textureTypeIndex, 50);
  EXPECT_EQ(database.skills[3].name, "Tame");
}

TEST(TalentbakeTest, ExampleTablesBake) {
  TempDir dir;
  for (const char* table : {"Skills.txt", "Perks.txt"}) {
    WriteFile(dir.File(table), testsupport::ExampleTable("talentbake", table));
  }
  RunResult run = Bake(dir);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  Database database = ReadDatabase(ReadFile(dir.File("perks.pdb")));
  // The example skills table is expected to give exactly eleven skills.
  EXPECT_EQ(database.skills.size(), 11u);
  EXPECT_GE(database.perks.size(), 11u);
  // Every perk in the examples must resolve to at least one of the two skill index fields.
  for (const Perk& perk : database.perks) {
    EXPECT_TRUE(perk.eightSkillIndex != kNoSkill || perk.threeSkillIndex != kNoSkill)
        << perk.name << " names no skill of the game";
  }
}

}  // namespace
}  // namespace talentbake
