// What every builder does with tables it cannot use, over all builders.
// Missing tables: a table builder writes its lists empty, a direct-table
// builder nothing; either way nothing else is left behind. Hostile tables
// (noise, zero bytes, a cell of a megabyte, a table ending in the middle of a
// cell): the builder ends with a status it is allowed, never by a signal,
// says only what it is allowed to say, and writes a whole database or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "builders/builder_list.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::FileExists;
using testsupport::ListDir;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;

// ---- Missing tables ----------------------------------------------------------------

// What each builder says of missing tables and the database it writes then
// are compared exactly in tests/mistakes (WrongFolder), over an older
// database; here the folder is fresh, and nothing but the database may come
// of the run.
class MissingTables : public ::testing::TestWithParam<std::string> {};

std::vector<std::string> EveryBuilder() {
  std::vector<std::string> programs;
  for (const buildlib::BuilderKind& kind : builders::Builders()) programs.emplace_back(kind.program);
  return programs;
}

TEST_P(MissingTables, LeaveEmptyListsOrNoDatabaseAndNothingElse) {
  const buildlib::BuilderKind& kind = *builders::FindBuilder(GetParam());
  TempDir dir;
  testsupport::MakeDirectory(dir.File("out"));
  const RunResult run = testsupport::Run(testsupport::ProgramPath(kind.program), {"out"}, dir.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.out.find(kind.tables.front()), std::string::npos) << run.out;
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  // A table builder writes its lists empty; a direct-table builder writes
  // nothing without its tables.
  EXPECT_EQ(ListDir(dir.File("out")), kind.family == buildlib::BuilderFamily::kTable
                                          ? std::vector<std::string>{kind.file_name}
                                          : std::vector<std::string>{});
  // No table was converted: no registry file either.
  EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"out"});
}

INSTANTIATE_TEST_SUITE_P(EveryBuilder, MissingTables, ::testing::ValuesIn(EveryBuilder()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// ---- Hostile tables ------------------------------------------------------------------

// What standard error may hold besides a sanitizer's report, which it never may.
enum class Said {
  kAnything,
  kNothing,
  kNoError,                   // warnings only: no line with "ERROR"
  kNothingOrOneLocatedError,  // empty, or one short "<table>:<line>: error: <err_text>" line
  kText,                      // holds err_text
};

struct HostileCase {
  std::string name;  // the test's name
  const char* program;
  std::vector<std::string> tables;  // given `bytes`; empty: every table of the builder
  std::string bytes;
  std::vector<int> statuses;  // the statuses the run may end with
  Said said;
  std::string err_text;
};

HostileCase Hostile(std::string name, const char* program, std::vector<std::string> tables, std::string bytes,
                    std::vector<int> statuses, Said said = Said::kAnything, std::string err_text = "") {
  return {std::move(name),     program, std::move(tables),  std::move(bytes),
          std::move(statuses), said,    std::move(err_text)};
}

// What a builder's other tables hold while one of them is hostile: the
// direct-table builders refuse a run that misses a table, so the others hold
// their headers.
constexpr char kSpeechHeader[] = "Name\tSituation\tSound\tWeight\tSubtitle\tAnimation\n";
constexpr char kBriefingHeader[] = "Mission\tStartX\tStartY\tChapter\tText\tTimeLimit\n";
constexpr char kQuestHeader[] =
    "Quest\tReward\tExperience\tItems\tText\tGivers\tTargets\tZones\tNext\tFailures\tFlags\n";

std::map<std::string, std::string> CalmTables(const std::string& program) {
  std::map<std::string, std::string> tables;
  if (program == "speechbake") {
    for (const char* table : builders::FindBuilder(program)->tables) tables[table] = kSpeechHeader;
    tables["HeroBored.txt"] = std::string("Lines heroes mutter while idle\n") + kSpeechHeader;
  } else if (program == "journalbake") {
    tables["Briefing.txt"] = kBriefingHeader;
    tables["Quests.txt"] = kQuestHeader;
  }
  return tables;
}

// The same hostile bytes in every table of every builder.
void AddEveryBuildersCases(std::vector<HostileCase>* cases) {
  const std::string noise = testsupport::RandomTextBytes(20000, 20240607);
  const std::string megabyte(1 << 20, 'w');
  for (const buildlib::BuilderKind& kind : builders::Builders()) {
    const std::string p = kind.program;
    cases->push_back(Hostile(p + "_noise", kind.program, {}, noise, {0, 1, 255}));
    cases->push_back(Hostile(p + "_empty_tables", kind.program, {}, "", {0}));
    cases->push_back(Hostile(p + "_zero_bytes", kind.program, {}, std::string("Name\tCode\n\0\n", 12), {1}));
    cases->push_back(
        Hostile(p + "_a_megabyte_cell", kind.program, {}, "Name\tCode\nx\t" + megabyte + "\n", {0, 1}));
    cases->push_back(
        Hostile(p + "_a_megabyte_name", kind.program, {}, "Name\tCode\n" + megabyte + "\tx\n", {0, 1}));
    cases->push_back(Hostile(p + "_no_line_end", kind.program, {}, "Name\tCode\tno line end at all", {0}));
  }
}

std::vector<HostileCase> HostileCases() {
  std::vector<HostileCase> cases;
  AddEveryBuildersCases(&cases);

  // speechbake: a refused table says one located error line and nothing else.
  {
    const std::string noise = testsupport::RandomTextBytes(50000, 20240607);
    const std::string long_text(1 << 20, 'w');
    // A table of exactly one page whose last cell runs to the end of the
    // mapping: a reader that looked for a terminator would fault past it.
    std::string page = std::string(kSpeechHeader) + "Bob\tBored\tp\t1\t\t\t1\t";
    page += std::string(4096 - page.size() - 4, '\t') + "1234";
    const Said located = Said::kNothingOrOneLocatedError;
    const std::string situation = "unknown situation \"";
    cases.push_back(Hostile("speechbake_noise_in_HeroAcks", "speechbake", {"HeroAcks.txt"}, noise, {0, 1},
                            located, situation));
    cases.push_back(Hostile("speechbake_noise_in_UnitPrototypes", "speechbake", {"UnitPrototypes.txt"}, noise,
                            {0, 1}, located, situation));
    cases.push_back(Hostile("speechbake_a_long_sound", "speechbake", {"HeroAcks.txt"},
                            std::string(kSpeechHeader) + "Bob\tSelection\t" + long_text + "\t9", {0}, located,
                            situation));
    cases.push_back(Hostile("speechbake_a_long_name", "speechbake", {"NPCs.txt"},
                            std::string(kSpeechHeader) + long_text, {0}, located, situation));
    cases.push_back(Hostile("speechbake_a_long_situation", "speechbake", {"HeroAcks.txt"},
                            std::string(kSpeechHeader) + "Bob\t" + long_text, {1}, located, situation));
    cases.push_back(Hostile("speechbake_one_page_to_the_last_byte", "speechbake", {"HeroAcks.txt"}, page, {0},
                            located, situation));
    cases.push_back(Hostile("speechbake_no_line_end_in_HeroAcks", "speechbake", {"HeroAcks.txt"},
                            "Name\tSituation\tno line end at all", {0}, located, situation));
  }

  // journalbake: nothing on standard error.
  {
    const std::string noise = testsupport::RandomTextBytes(50000, 7);
    std::string page = std::string(kQuestHeader) + "Q\t1\t2\ta,b\tt\t\t\t\t\t\t";
    page += std::string(4096 - page.size(), '7');
    cases.push_back(Hostile("journalbake_noise_in_Briefing", "journalbake", {"Briefing.txt"}, noise, {0, 1},
                            Said::kNothing));
    cases.push_back(
        Hostile("journalbake_noise_in_Quests", "journalbake", {"Quests.txt"}, noise, {0, 1}, Said::kNothing));
    cases.push_back(Hostile("journalbake_a_megabyte_of_items", "journalbake", {"Quests.txt"},
                            std::string(kQuestHeader) + "Q\t1\t2\t" + std::string(1 << 20, ','), {0, 1},
                            Said::kNothing));
    cases.push_back(Hostile("journalbake_a_megabyte_number", "journalbake", {"Briefing.txt"},
                            std::string(kBriefingHeader) + "B\t" + std::string(1 << 20, '9'), {0, 1},
                            Said::kNothing));
    cases.push_back(Hostile("journalbake_one_page_to_the_last_byte", "journalbake", {"Quests.txt"}, page,
                            {0, 1}, Said::kNothing));
  }

  // switchbake: noise under a header that names no column would be rows of
  // defaults: the table fails and nothing is written; the rest is written
  // with warnings at most.
  {
    const std::vector<std::string> levers = {"LeverPrototypes.txt"};
    cases.push_back(Hostile("switchbake_noise_names_no_column", "switchbake", levers,
                            testsupport::RandomTextBytes(20000, 12345), {1}, Said::kText,
                            "LeverPrototypes.txt:1: error: the header names none of the table's columns"));
    cases.push_back(Hostile("switchbake_empty_table", "switchbake", levers, "", {0}, Said::kNoError));
    // A zero byte past the first block (in it, the table is not text).
    cases.push_back(
        Hostile("switchbake_a_zero_byte_past_the_first_block", "switchbake", levers,
                "Name\tPlace1\n" + std::string(4096, ' ') + "\n" + std::string(1, '\0') + "Gate\t1,2\n", {0},
                Said::kNoError));
    cases.push_back(Hostile("switchbake_a_list_of_commas", "switchbake", levers,
                            "Name\tPlace1\nGate\t" + std::string(60000, ',') + "\n", {0}, Said::kNoError));
    cases.push_back(Hostile("switchbake_names_repeated_and_brackets", "switchbake", levers,
                            "Name\tName\tName\n[x]\t]\t=\n", {0}, Said::kNoError));
    cases.push_back(Hostile("switchbake_blank_lines", "switchbake", levers, "\n\n\n", {0}, Said::kNoError));
  }

  // creaturebake: the same table in all four; noise names no column and
  // fails, numbers past every range and section brackets are written with
  // warnings at most.
  {
    const std::string hit_header =
        "Name\tPhysical\t\t\tElemental\t\t\tOther\n"
        "\tPiercing\tSlashing\tBludgeoning\tTermal\tChemic\tElectric\t\n";
    cases.push_back(Hostile("creaturebake_noise_names_no_column", "creaturebake", {},
                            testsupport::RandomTextBytes(20000, 777), {1}, Said::kText,
                            "NPCs.txt:1: error: the header names none of the table's columns"));
    cases.push_back(Hostile("creaturebake_blank_lines", "creaturebake", {}, "\n\n\n\n\n\n", {0}, Said::kNoError));
    cases.push_back(Hostile("creaturebake_numbers_past_every_range", "creaturebake", {},
                            hit_header + "Skull\t" + std::string(50000, '9') + "e9999\n\t-1e999\n\t1\n", {0},
                            Said::kNoError));
    cases.push_back(Hostile("creaturebake_names_repeated_and_brackets", "creaturebake", {},
                            "Name\tName\n[x]\t]\n=\t\n", {0}, Said::kNoError));
  }

  // gearbake: the same damaged table in all six; written, refused as not
  // text (1), or stopped at the tenth error (255).
  {
    const std::string long_cell(5000, 'x');
    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"control_bytes", std::string("\0\xff\xfe\t\n\x01\x02", 7)},
        {"one_header_row_only", "Name\n"},
        {"more_cells_than_columns", "Name\tGeneral\t\n\tPrice\tWeight\nA\t1\t2\t3\t4\t5\t6\n"},
        {"empty_cells_only", "\t\t\n\t\t\n\t\t\n"},
        {"numbers_out_of_range",
         "Name\tWeapon\t\t\tLists\tAvailable In Shop\t\n\tType\tDamage Min\tDamage Max\t\t1\t2\n"
         "big\tsword\t1e39\t-1e39\t" +
             long_cell +
             " 5, , ,melee 99999999999999\t-1\t99999999999\n"
             "[odd]\tsword\tnan\tinf\tmelee -2147483649\t2147483647\t-2147483648\n"
             "é\xe9\tbow\t0x10\t1e-50\tattack 1e99999\t\t\n"},
        {"a_long_loot_type", "Name\tLoot\t\n\tMaterial\tType\nx\t-2147483648\t" + long_cell + "\n"},
    };
    for (const auto& [name, body] : bodies) {
      cases.push_back(Hostile("gearbake_" + name, "gearbake", {}, body, {0, 1, 255}));
    }
  }
  return cases;
}

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileTables : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileTables, NeverCrashNorLeaveAPartialDatabase) {
  const HostileCase& c = GetParam();
  const buildlib::BuilderKind& kind = *builders::FindBuilder(c.program);
  std::map<std::string, std::string> tables = CalmTables(c.program);
  if (c.tables.empty()) {
    for (const char* table : kind.tables) tables[table] = c.bytes;
  } else {
    for (const std::string& table : c.tables) tables[table] = c.bytes;
  }
  TempDir dir;
  testsupport::MakeDirectory(dir.File("out"));
  for (const auto& [table, bytes] : tables) testsupport::WriteFile(dir.File(table), bytes);
  const RunResult run = testsupport::Run(testsupport::ProgramPath(c.program), {"out"}, dir.path());
  const std::string said = run.err.substr(0, 300);
  ASSERT_FALSE(run.signaled) << said;
  EXPECT_NE(std::find(c.statuses.begin(), c.statuses.end(), run.exit_status), c.statuses.end())
      << "exit status " << run.exit_status << "\n"
      << run.out.substr(0, 300) << said;
  // A sanitizer's report lands on standard error.
  EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << said;
  EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << said;
  switch (c.said) {
    case Said::kAnything:
      break;
    case Said::kNothing:
      EXPECT_EQ(run.err, "");
      break;
    case Said::kNoError:
      EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << said;
      break;
    case Said::kNothingOrOneLocatedError:
      if (!run.err.empty()) {
        EXPECT_EQ(run.err.rfind(c.tables.front(), 0), 0u) << said;
        EXPECT_NE(run.err.find(": error: " + c.err_text), std::string::npos) << said;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << said;
        EXPECT_LT(run.err.size(), 120u);
      }
      break;
    case Said::kText:
      EXPECT_NE(run.err.find(c.err_text), std::string::npos) << said;
      break;
  }

  // A database is whole or not there: none after a failure; a table builder
  // always writes one when it succeeds (a direct-table builder writes none
  // without rows).
  const std::string database = dir.File(std::string("out/") + kind.file_name);
  if (run.exit_status != 0) {
    EXPECT_FALSE(FileExists(database));
  } else if (kind.family == buildlib::BuilderFamily::kTable) {
    EXPECT_TRUE(FileExists(database));
  }
  if (FileExists(database)) {
    EXPECT_EQ(ReadFile(database).substr(0, 1), "\x01");
  }
  // Beside the tables, only the last converted table's registry file.
  for (const std::string& file : ListDir(dir.path())) {
    EXPECT_TRUE(tables.count(file) == 1 || file == "out" || file == "tempreg.reg") << file;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBuilder, HostileTables, ::testing::ValuesIn(HostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
