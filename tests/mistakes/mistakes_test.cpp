// The mistakes designers make in their tables, as one table of cases run end
// to end through the real builders. Each case pairs a mistaken table with the
// clean table the builder takes it for: the database bytes, standard output
// and exit status of the two runs are the same, and the mistaken run's
// standard error says, located, what the builder did not take, then ends
// with the run's count of warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "builders/builder_list.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;

// Lines of tab-separated cells, each ended by a line feed.
std::string Tsv(std::initializer_list<std::initializer_list<const char*>> rows) {
  std::string text;
  for (const auto& row : rows) {
    bool first = true;
    for (const char* cell : row) {
      if (!first) text += '\t';
      text += cell;
      first = false;
    }
    text += '\n';
  }
  return text;
}

struct TableFile {
  const char* name;
  std::string text;
};

// One builder run in a folder of its own holding only `tables`, writing into
// its empty folder "out".
struct Baked {
  RunResult run;
  std::string database;
  bool written = false;
};

// The database is the one the list of builders names for `program`.
Baked Bake(const char* program, const std::vector<TableFile>& tables,
           const std::string& older_database = "") {
  const char* database = builders::FindBuilder(program)->file_name;
  TempDir dir;
  for (const TableFile& table : tables) WriteFile(dir.File(table.name), table.text);
  std::filesystem::create_directory(dir.File("out"));
  const std::string path = dir.File(std::string("out/") + database);
  if (!older_database.empty()) WriteFile(path, older_database);
  Baked baked;
  baked.run = testsupport::Run(testsupport::ProgramPath(program), {"out"}, dir.path());
  // The folder a missing table is looked for in, as the run names it.
  const std::string folder = std::filesystem::canonical(dir.path()).string();
  for (size_t at = baked.run.err.find(folder); at != std::string::npos;
       at = baked.run.err.find(folder, at)) {
    baked.run.err.replace(at, folder.size(), "<folder>");
  }
  baked.written = FileExists(path);
  if (baked.written) baked.database = ReadFile(path);
  return baked;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool IsRunSummary(const std::string& line) {
  static const std::regex kSummary("[0-9]+ warnings? in [0-9]+ tables?");
  return std::regex_match(line, kSummary);
}

// Standard error without the run's closing count.
std::vector<std::string> WithoutSummary(const std::string& err) {
  std::vector<std::string> lines = Lines(err);
  if (!lines.empty() && IsRunSummary(lines.back())) lines.pop_back();
  return lines;
}

struct Mistake {
  const char* name;
  const char* program;
  std::vector<TableFile> mistaken;
  std::vector<TableFile> equivalent;  // what the builder takes the mistaken tables for
  std::vector<std::string> warnings;  // the lines the mistake adds to standard error
  // The mistaken run's last line; empty: no count (no warning at all, or
  // only missing tables', which are not counted).
  const char* summary;
  // The mistaken run's standard output, where the equivalent tables have
  // fewer rows (each row prints a dot); empty: the equivalent run's.
  const char* out = "";
};

// --- the fixtures ----------------------------------------------------------------

std::string Levers(std::initializer_list<std::initializer_list<const char*>> rows) {
  std::string text = Tsv({{"Name", "Place1", "Place2", "Scale", "Switch Time", "Material",
                           "Switch Sound", "Lever Description"}});
  return text + Tsv(rows);
}

// Perks.txt: the cost is column K, as the README's warnings show it.
std::string Perks(std::initializer_list<std::initializer_list<const char*>> rows) {
  return Tsv({{"Name", "Code", "Texture Type Index", "Perk", "Perk Exclusive", "Skill", "SL", "Str",
               "Dex", "Int", "Cost", "Modifier", "Mult", "Add", "Active"}}) +
         Tsv(rows);
}

const std::initializer_list<const char*> kHardHit = {
    "Hard Hit", "1", "0", "none", "0", "melee", "1", "0", "0", "0", "2", "0", "0", "0", "1"};
const std::initializer_list<const char*> kSharpEye = {
    "Sharp Eye", "2", "1", "none", "0", "archery", "2", "0", "1.5", "0", "3", "1", "0", "0", "1"};
const std::initializer_list<const char*> kQuickHands = {
    "Quick Hands", "3", "2", "none", "0", "stealing", "1", "0", "2", "0", "1", "0", "0", "0", "1"};
const std::initializer_list<const char*> kTamer = {
    "Tamer", "4", "3", "none", "0", "tame", "3", "0", "0", "2", "4", "0", "0", "0", "0"};

std::string BloodPrints(std::initializer_list<std::initializer_list<const char*>> rows) {
  return Tsv({{"TerrainType", "Clear Weather", "", "", "Weather Precipitation", "", ""},
              {"", "Opacity", "Lifetime", "Fadeout", "Opacity", "Lifetime", "Fadeout"}}) +
         Tsv(rows);
}

std::string QuickItems(std::initializer_list<std::initializer_list<const char*>> rows) {
  return Tsv({{"Name", "Quick Items", "", "Lists"}, {"", "Type", "Skill", ""}}) + Tsv(rows);
}

std::string Weapons(const char* lists) {
  return Tsv({{"Name", "Weapon", "", "Lists"},
              {"", "Type", "Actions", ""},
              {"Blade", "sword", "2", lists}});
}

std::string RaceModels(const char* type) {
  return Tsv({{"Name", "TypeID"}, {"", ""}, {"Ogre", type}});
}

std::string SpellModifiers(std::initializer_list<std::initializer_list<const char*>> rows) {
  return Tsv({{"Name", "Code", "Price", "Type", "Mana", "Value", "Complex", "Shop", "Shop 1",
               "Shop 2", "Shop 3", "Shop 4", "Shop 5"}}) +
         Tsv(rows);
}

std::string MonstersPrototypes(const char* weapon_type) {
  return Tsv({{"Name", "Attack", ""}, {"", "Weapon Type", "Range"}, {"Wolf", weapon_type, "2"}});
}

const Mistake kMistakes[] = {
    {"MisspeltColumn",
     "switchbake",
     {{"LeverPrototypes.txt",
       Tsv({{"Name", "Place1", "Place2", "Scale", "Swtich Time", "Material", "Switch Sound",
             "Lever Description"},
            {"Gate", "1, 2", "", "2", "1", "Wood", "click", "A gate"}})}},
     {{"LeverPrototypes.txt",
       Tsv({{"Name", "Place1", "Place2", "Scale", "Material", "Switch Sound", "Lever Description"},
            {"Gate", "1, 2", "", "2", "Wood", "click", "A gate"}})}},
     {"LeverPrototypes.txt:1: warning: column E \"Swtich Time\" is not read by this builder; did "
      "you mean \"Switch Time\"?"},
     "2 warnings in 1 table"},
    {"MisspeltColumnCots",
     "talentbake",
     {{"Perks.txt",
       Tsv({{"Name", "Code", "Texture Type Index", "Perk", "Perk Exclusive", "Skill", "SL", "Str",
             "Dex", "Int", "Cots", "Modifier", "Mult", "Add", "Active"}}) +
           Tsv({kHardHit})}},
     {{"Perks.txt",
       Tsv({{"Name", "Code", "Texture Type Index", "Perk", "Perk Exclusive", "Skill", "SL", "Str",
             "Dex", "Int", "Modifier", "Mult", "Add", "Active"},
            {"Hard Hit", "1", "0", "none", "0", "melee", "1", "0", "0", "0", "0", "0", "0",
             "1"}})}},
     {"Perks.txt:1: warning: column K \"Cots\" is not read by this builder; did you mean "
      "\"Cost\"?"},
     "2 warnings in 1 table"},
    {"MisspeltGroup",
     "gearbake",
     {{"Materials.txt", Tsv({{"Name", "Genral", "", "Material", ""},
                             {"", "Price", "Weight", "Type", "Skill"},
                             {"Iron", "5", "2", "Metal", "3"}})}},
     {{"Materials.txt",
       Tsv({{"Name", "Material", ""}, {"", "Type", "Skill"}, {"Iron", "Metal", "3"}})}},
     {"Materials.txt:2: warning: column B \"Genral Price\" is not read by this builder; did you "
      "mean \"General Price\"?",
      "Materials.txt:2: warning: column C \"Genral Weight\" is not read by this builder; did you "
      "mean \"General Weight\"?"},
     "3 warnings in 1 table"},
    {"WordInANumberCell",
     "talentbake",
     {{"Perks.txt",
       Perks({kHardHit,
              {"Iron Skin", "5", "4", "none", "0", "melee", "2", "1", "0", "0", "twelve", "0", "0",
               "0", "1"}})}},
     {{"Perks.txt",
       Perks({kHardHit,
              {"Iron Skin", "5", "4", "none", "0", "melee", "2", "1", "0", "0", "1", "0", "0", "0",
               "1"}})}},
     {"Perks.txt:3: warning: column K \"Cost\": \"twelve\" is not a number; 1 was used"},
     "1 warning in 1 table"},
    {"DecimalComma",
     "switchbake",
     {{"LeverPrototypes.txt", Levers({{"Gate", "1, 2", "", "2,7", "1", "Wood", "click", "A"}})}},
     {{"LeverPrototypes.txt", Levers({{"Gate", "1, 2", "", "1", "1", "Wood", "click", "A"}})}},
     {"LeverPrototypes.txt:2: warning: column D \"Scale\": \"2,7\" is not a number; 1 was used"},
     "1 warning in 1 table"},
    {"ByteOrderMark",
     "switchbake",
     {{"LeverPrototypes.txt",
       "\xEF\xBB\xBF" + Levers({{"Gate", "1, 2", "", "2", "1", "Wood", "click", "A"}})}},
     {{"LeverPrototypes.txt", Levers({{"Gate", "1, 2", "", "2", "1", "Wood", "click", "A"}})}},
     {},
     ""},
    {"CarriageReturnsAlone",
     "switchbake",
     {{"LeverPrototypes.txt",
       "Name\tPlace1\tPlace2\tScale\tSwitch Time\tMaterial\tSwitch Sound\tLever Description\r"
       "Gate\t1, 2\t\t2\t1\tWood\tclick\tA\rDoor\t3, 4\t\t1\t2\tStone\t\tB\r"}},
     {{"LeverPrototypes.txt", Levers({{"Gate", "1, 2", "", "2", "1", "Wood", "click", "A"},
                                      {"Door", "3, 4", "", "1", "2", "Stone", "", "B"}})}},
     {},
     ""},
    {"BlankLineInTheMiddle",
     "talentbake",
     {{"Perks.txt", Perks({kHardHit, kSharpEye, {}, kQuickHands, kTamer})}},
     {{"Perks.txt", Perks({kHardHit, kSharpEye})}},
     {"Perks.txt:4: warning: the empty line ends the table; the 2 rows after it are not read"},
     "1 warning in 1 table"},
    {"RowAfterTheEnd",
     "magicbake",
     {{"SpellModifiers.txt",
       SpellModifiers({{"Far", "RNG", "10", "range", "2", "1", "1", "Torvane", "1", "0", "0", "0",
                        "0"},
                       {},
                       {"Wide", "AREA", "12", "area", "3", "2", "1", "Torvane", "0", "1", "0",
                        "0", "0"}})}},
     {{"SpellModifiers.txt",
       SpellModifiers({{"Far", "RNG", "10", "range", "2", "1", "1", "Torvane", "1", "0", "0", "0",
                        "0"}})}},
     {"SpellModifiers.txt:3: warning: the empty line ends the table; the 1 row after it is not "
      "read"},
     "1 warning in 1 table"},
    {"QuotedCell",
     "switchbake",
     {{"LeverPrototypes.txt",
       Levers({{"Gate", "\"1, 2\"", "3, 4", "2", "1", "Wood", "click", "A"}})}},
     {{"LeverPrototypes.txt", Levers({{"Gate", "", "3, 4", "2", "1", "Wood", "click", "A"}})}},
     {"LeverPrototypes.txt:2: warning: column B \"Place1\": the cell \"1, 2\" is in quotation "
      "marks, which a spreadsheet adds on export; run tabscrub on the table to remove them",
      "LeverPrototypes.txt:2: warning: column B \"Place1\": \"\"1, 2\"\" is not a list of "
      "numbers; an empty list was used"},
     "2 warnings in 1 table"},
    // The misspelt terrain fills the undefined entry, which the later
    // undefined row then takes: grass stays empty in both.
    {"UnknownTerrainWord",
     "trailbake",
     {{"BloodPrints.txt", BloodPrints({{"Gras", "50", "30", "2", "40", "20", "1"},
                                       {"Undefined", "70", "10", "1", "60", "5", "1"}})}},
     {{"BloodPrints.txt", BloodPrints({{"Undefined", "70", "10", "1", "60", "5", "1"}})}},
     {"BloodPrints.txt:3: warning: column A \"TerrainType\": \"Gras\" is not a terrain type; "
      "undefined was used; did you mean \"grass\"?"},
     "1 warning in 1 table",
     // A dot for each of the two rows.
     "Building blood prints list:..\n"
     "Building foot prints list:Can't open file \"FootPrints.txt\".\n"
     "Building fire prints list:Can't open file \"FirePrints.txt\".\n"
     "Saving database.\n"},
    {"UnknownSkillWordInAList",
     "gearbake",
     {{"QuickItems.txt", QuickItems({{"Lockpick", "picklock", "1", "meele 3, stealing 2"}})}},
     {{"QuickItems.txt", QuickItems({{"Lockpick", "picklock", "1", "stealing 2"}})}},
     {"QuickItems.txt:3: warning: column D \"Lists\": \"meele\" is not a skill; no skill was used; "
      "did you mean \"melee\"?"},
     "2 warnings in 1 table"},
    // A weapon's list also knows "attack" and "defence"; the cell warns once.
    {"UnknownWordsInAWeaponList",
     "gearbake",
     {{"Weapons.txt", Weapons("meele 3, defence 1, atack 2, stealth 1")}},
     {{"Weapons.txt", Weapons("defence 1, stealth 1")}},
     {"Weapons.txt:3: warning: column D \"Lists\": \"meele\" is not a skill (nor 1 more word "
      "of the cell); no skill was used; did you mean \"melee\"?"},
     "2 warnings in 1 table"},
    {"UnknownRaceKind",
     "creaturebake",
     {{"RaceModels.txt", RaceModels("Humna")}},
     {{"RaceModels.txt", RaceModels("Monster")}},
     {"RaceModels.txt:3: warning: column B \"TypeID\": \"Humna\" is not a race kind; monster was "
      "used; did you mean \"human\"?"},
     "2 warnings in 1 table"},
    {"UnknownWeaponType",
     "creaturebake",
     {{"MonstersPrototypes.txt", MonstersPrototypes("Swrod")}},
     {{"MonstersPrototypes.txt", MonstersPrototypes("hands")}},
     {"MonstersPrototypes.txt:3: warning: column B \"Attack Weapon Type\": \"Swrod\" is not a "
      "weapon type; hands was used; did you mean \"sword\"?"},
     "2 warnings in 1 table"},
    {"UnknownModifierType",
     "magicbake",
     {{"SpellModifiers.txt", SpellModifiers({{"Long", "LONG", "10", "Duraton", "2", "1", "1",
                                              "Torvane", "1", "0", "0", "0", "0"}})}},
     {{"SpellModifiers.txt", SpellModifiers({{"Long", "LONG", "10", "", "2", "1", "1", "Torvane",
                                              "1", "0", "0", "0", "0"}})}},
     {"SpellModifiers.txt:2: warning: column D \"Type\": \"Duraton\" is not a modifier type; type "
      "8 was used; did you mean \"duration\"?"},
     "1 warning in 1 table"},
    {"RepeatedRowName",
     "switchbake",
     {{"LeverPrototypes.txt", Levers({{"Gate", "1, 2", "", "2", "1", "Wood", "click", "A"},
                                      {"Lever", "1, 2", "", "2", "1", "Wood", "click", "B"},
                                      {"Gate", "5, 6", "", "3", "1", "Wood", "click", "C"}})}},
     {{"LeverPrototypes.txt", Levers({{"Lever", "1, 2", "", "2", "1", "Wood", "click", "B"},
                                      {"Gate", "5, 6", "", "3", "1", "Wood", "click", "C"}})}},
     {"LeverPrototypes.txt:4: warning: row \"Gate\" repeats the name of line 2; its cells replace "
      "that row's"},
     "1 warning in 1 table"},
    {"NamelessRow",
     "switchbake",
     {{"LeverPrototypes.txt", Levers({{"Gate", "1, 2", "", "2", "1", "Wood", "click", "A"},
                                      {"", "3, 4", "", "1", "1", "Stone", "", "B"}})}},
     {{"LeverPrototypes.txt", Levers({{"Gate", "1, 2", "", "2", "1", "Wood", "click", "A"}})}},
     {"LeverPrototypes.txt:3: warning: the row has cells but no name in its first column; it is "
      "not read"},
     "1 warning in 1 table"},
    // A note typed beside the row, past the header's last column.
    {"CellsPastTheHeader",
     "switchbake",
     {{"LeverPrototypes.txt",
       Levers({{"Gate", "1, 2", "", "2", "1", "Wood", "click", "A", "", "check this"}})}},
     {{"LeverPrototypes.txt", Levers({{"Gate", "1, 2", "", "2", "1", "Wood", "click", "A"}})}},
     {"LeverPrototypes.txt:2: warning: the row has 10 cells and the header 8 columns; its cells "
      "in columns I to J are read by no column"},
     "1 warning in 1 table"},
    {"CellsPastTheHeaderInManyRows",
     "switchbake",
     {{"LeverPrototypes.txt", Levers({{"A", "1", "", "2", "1", "Wood", "click", "A", "x"},
                                      {"B", "1", "", "2", "1", "Wood", "click", "B", "x"},
                                      {"C", "1", "", "2", "1", "Wood", "click", "C", "x"},
                                      {"D", "1", "", "2", "1", "Wood", "click", "D", "x"},
                                      {"E", "1", "", "2", "1", "Wood", "click", "E", "x"}})}},
     {{"LeverPrototypes.txt", Levers({{"A", "1", "", "2", "1", "Wood", "click", "A"},
                                      {"B", "1", "", "2", "1", "Wood", "click", "B"},
                                      {"C", "1", "", "2", "1", "Wood", "click", "C"},
                                      {"D", "1", "", "2", "1", "Wood", "click", "D"},
                                      {"E", "1", "", "2", "1", "Wood", "click", "E"}})}},
     {"LeverPrototypes.txt:2: warning: the row has 9 cells and the header 8 columns; its cell in "
      "column I is read by no column",
      "LeverPrototypes.txt:3: warning: the row has 9 cells and the header 8 columns; its cell in "
      "column I is read by no column",
      "LeverPrototypes.txt:4: warning: the row has 9 cells and the header 8 columns; its cell in "
      "column I is read by no column",
      "LeverPrototypes.txt: warning: 2 more rows like the ones above"},
     "4 warnings in 1 table"},
    // Spreadsheets leave out a row's empty trailing cells, or write empty
    // cells for a wider sheet: neither warns.
    {"ShortRowsAndEmptyCellsPastTheHeader",
     "switchbake",
     {{"LeverPrototypes.txt", Levers({{"Gate", "1, 2", "", "2"},
                                      {"Door", "3", "", "1", "1", "Stone", "", "B", "", ""}})}},
     {{"LeverPrototypes.txt", Levers({{"Gate", "1, 2", "", "2", "", "", "", ""},
                                      {"Door", "3", "", "1", "1", "Stone", "", "B"}})}},
     {},
     ""},
    // The perk cell was left out: every cell after it is one column to the left.
    {"DroppedCell",
     "talentbake",
     {{"Perks.txt", Perks({{"Hard Hit", "1", "0", "0", "melee", "1", "0", "0", "0", "2", "0",
                            "0", "0", "1"}})}},
     {{"Perks.txt", Perks({{"Hard Hit", "1", "0", "0", "", "1", "0", "0", "0", "2", "0", "0",
                            "0", "1"}})}},
     {"Perks.txt:2: warning: column E \"Perk Exclusive\": \"melee\" is not a number; 0 was used",
      "Perks.txt:2: warning: the row has 14 cells and the header 15 columns, and its cells from "
      "column E \"Perk Exclusive\" on do not read as their columns: they look shifted left, as if "
      "a cell at or before it were missing"},
     "3 warnings in 1 table"},
};

// Names the case in failure messages, instead of its bytes.
void PrintTo(const Mistake& mistake, std::ostream* out) { *out << mistake.name; }

class DesignersMistake : public ::testing::TestWithParam<Mistake> {};

TEST_P(DesignersMistake, IsNamedAndChangesNothingElse) {
  const Mistake& m = GetParam();
  const Baked mistaken = Bake(m.program, m.mistaken);
  const Baked equivalent = Bake(m.program, m.equivalent);

  EXPECT_EQ(mistaken.run.exit_status, 0);
  EXPECT_EQ(mistaken.run.exit_status, equivalent.run.exit_status);
  EXPECT_EQ(mistaken.run.out, *m.out == '\0' ? equivalent.run.out : std::string(m.out));
  ASSERT_TRUE(mistaken.written && equivalent.written);
  EXPECT_EQ(testsupport::Hex(mistaken.database), testsupport::Hex(equivalent.database));

  // The mistaken run says exactly what the clean one says, plus the mistake.
  std::vector<std::string> said = WithoutSummary(mistaken.run.err);
  for (const std::string& warning : m.warnings) {
    auto found = std::find(said.begin(), said.end(), warning);
    ASSERT_NE(found, said.end()) << "missing: " << warning << "\nin:\n" << mistaken.run.err;
    said.erase(found);
  }
  EXPECT_EQ(said, WithoutSummary(equivalent.run.err)) << mistaken.run.err;
  const std::vector<std::string> lines = Lines(mistaken.run.err);
  if (*m.summary == '\0') {
    EXPECT_TRUE(lines.empty() || !IsRunSummary(lines.back())) << mistaken.run.err;
  } else {
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), m.summary);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, DesignersMistake, ::testing::ValuesIn(kMistakes),
                         [](const ::testing::TestParamInfo<Mistake>& info) {
                           return std::string(info.param.name);
                         });

// Mistakes a builder reports as errors, each counted toward the tenth: the
// error's own line stays as it was, and a located line follows it.
enum class Database { kLikeEquivalent, kOlderStays, kWritten };

struct ReportedMistake {
  const char* name;
  const char* program;
  std::vector<TableFile> mistaken;
  Database database;
  // Tables that give the same database (kLikeEquivalent).
  std::vector<TableFile> equivalent;
  int status;
  std::string out;
  std::string err;  // exactly
};

std::string ItemWeapons(std::initializer_list<const char*> types) {
  std::string text = Tsv({{"Name", "Weapon", ""}, {"", "Type", "Actions"}});
  int n = 0;
  for (const char* type : types) {
    text += "Blade " + std::to_string(++n) + "\t" + type + "\t2\n";
  }
  return text;
}

std::string Armors(const char* type) {
  return Tsv({{"Name", "Armor", ""}, {"", "Type", "Material Type"}, {"Cap", type, "Leather"}});
}

// The error's line names the type lower-cased, the located line as written.
std::string UnknownWeaponLines(int line, const char* lowered, const char* written) {
  return "ERROR: Unknown weapon name: \"" + std::string(lowered) + "\".\nWeapons.txt:" +
         std::to_string(line) + ": error: column B \"Weapon Type\": \"" + written +
         "\" is not a weapon type; did you mean \"sword\"?\n";
}

std::string TenUnknownWeaponsErrors() {
  std::string err;
  for (int line = 3; line < 13; ++line) err += UnknownWeaponLines(line, "swrod", "swrod");
  return err + "The run stopped at the tenth error; no database was written.\n";
}

std::string ItemTables(const char* weapons, const char* armors) {
  return std::string("Building materials list:Can't open file \"Materials.txt\".\n") +
         "Building weapons list:" + weapons + "\nBuilding armors list:" + armors +
         "\nBuilding quick items list:Can't open file \"QuickItems.txt\".\n"
         "Building quest items list:Can't open file \"QuestItems.txt\".\n"
         "Building loot items list:Can't open file \"LootItems.txt\".\n"
         "Saving database.\n";
}

const char kWeaponTypes[] =
    "the weapon types are \"sword\", \"axe\", \"dagger\", \"spear\", \"hammer\", \"bow\", "
    "\"crossbow\"";

const ReportedMistake kReportedMistakes[] = {
    // The database keeps the type as lower-cased; the located line shows it
    // as written, and an empty cell reads as "none".
    {"UnknownWeaponTypesOfItems",
     "gearbake",
     {{"Weapons.txt", ItemWeapons({"Swrod", "Club", ""})}},
     Database::kLikeEquivalent,
     {{"Weapons.txt", ItemWeapons({"swrod", "club", ""})}},
     0,
     ItemTables("...", "Can't open file \"Armors.txt\"."),
     UnknownWeaponLines(3, "swrod", "Swrod") +
         "ERROR: Unknown weapon name: \"club\".\n"
         "Weapons.txt:4: error: column B \"Weapon Type\": \"Club\" is not a weapon type; " +
         kWeaponTypes +
         "\nERROR: Unknown weapon name: \"none\".\n"
         "Weapons.txt:5: error: column B \"Weapon Type\": the cell is empty; " +
         kWeaponTypes +
         "\nWeapons.txt:2: warning: the header lacks 27 columns; every row takes their defaults: "
         "\"Weapon Material Type\" (\"none\"), \"Graphics Data Texture Type Index\" (-1), "
         "\"Graphics Data Texture Type Index 2\" (-1), \"General Price\" (1), \"General Weight\" "
         "(1), \"General Size\" (1), \"General Mana\" (0), \"General Slots\" (0) and 19 more\n"
         "1 warning in 1 table\n"},
    {"UnknownArmorType",
     "gearbake",
     {{"Armors.txt", Armors("Helmet")}},
     Database::kLikeEquivalent,
     {{"Armors.txt", Armors("helmet")}},
     0,
     ItemTables("Can't open file \"Weapons.txt\".", "."),
     "ERROR: Unknown armor name: \"helmet\".\n"
     "Armors.txt:3: error: column B \"Armor Type\": \"Helmet\" is not an armor type; the armor "
     "types are \"helm\", \"plate\", \"leggings\", \"shirt\", \"pants\", \"boots\", \"gloves\"\n"
     "Armors.txt:2: warning: the header lacks 36 columns; every row takes their defaults: "
     "\"Graphics Data Texture Type Index\" (-1), \"Graphics Data Texture Type Index 2\" (-1), "
     "\"General Price\" (1), \"General Weight\" (1), \"General Size\" (1), \"General Mana\" (0), "
     "\"General Slots\" (0), \"General Durability\" (1) and 28 more\n"
     "1 warning in 1 table\n"},
    // The tenth error's located line is still shown as the run stops.
    {"TenthUnknownWeaponType",
     "gearbake",
     {{"Weapons.txt", ItemWeapons({"swrod", "swrod", "swrod", "swrod", "swrod", "swrod", "swrod",
                                   "swrod", "swrod", "swrod"})}},
     Database::kOlderStays,
     {},
     255,
     "Building materials list:Can't open file \"Materials.txt\".\n"
     "Building weapons list:..........",
     TenUnknownWeaponsErrors()},
    {"ModifierCodeTooLong",
     "magicbake",
     {{"SpellModifiers.txt", SpellModifiers({{"Far", "RANGE", "10", "range", "2", "1", "1",
                                              "Torvane", "1", "0", "0", "0", "0"}})}},
     Database::kOlderStays,
     {},
     255,
     "Building modifiers list:.ERROR: modifier code contain more then 4 symbols.\n",
     "SpellModifiers.txt:2: error: column B \"Code\": \"RANGE\" is 5 bytes long; a modifier "
     "code holds at most 4; the run stops here\n"},
    // The ticks are held at the largest int32, which no cell gives.
    {"SecondsOutOfRange",
     "trailbake",
     {{"BloodPrints.txt", BloodPrints({{"grass", "50", "200000000", "2", "40", "20", "1"}})}},
     Database::kWritten,
     {},
     0,
     "Building blood prints list:.\n"
     "Building foot prints list:Can't open file \"FootPrints.txt\".\n"
     "Building fire prints list:Can't open file \"FirePrints.txt\".\n"
     "Saving database.\n",
     "ERROR: \"BloodPrints.txt\", row \"grass\": \"Clear Weather Lifetime\" 200000000 seconds "
     "is out of range (-143165576 to 143165576); stored as 2147483647 ticks.\n"
     "BloodPrints.txt:3: error: column C \"Clear Weather Lifetime\": 200000000 seconds is out of "
     "range (-143165576 to 143165576); stored as 2147483647 ticks\n"},
};

void PrintTo(const ReportedMistake& mistake, std::ostream* out) { *out << mistake.name; }

class ReportedDesignersMistake : public ::testing::TestWithParam<ReportedMistake> {};

// These cases give only the mistaken table; the other tables' "no such table"
// warnings are the Missing cases' subject, not theirs.
std::string WithoutMissingTables(const std::string& err) {
  std::string kept;
  for (const std::string& line : Lines(err)) {
    if (line.find(": warning: no such table in ") == std::string::npos) kept += line + '\n';
  }
  return kept;
}

TEST_P(ReportedDesignersMistake, IsCountedAndLocated) {
  const ReportedMistake& m = GetParam();
  const std::string older = "older database";
  const Baked mistaken = Bake(m.program, m.mistaken, older);
  EXPECT_EQ(mistaken.run.exit_status, m.status);
  EXPECT_EQ(mistaken.run.out, m.out);
  EXPECT_EQ(WithoutMissingTables(mistaken.run.err), m.err);
  switch (m.database) {
    case Database::kLikeEquivalent: {
      const Baked equivalent = Bake(m.program, m.equivalent);
      EXPECT_EQ(equivalent.run.out, m.out);
      EXPECT_EQ(testsupport::Hex(mistaken.database), testsupport::Hex(equivalent.database));
      break;
    }
    case Database::kOlderStays:
      EXPECT_EQ(mistaken.database, older);
      break;
    case Database::kWritten:
      EXPECT_NE(mistaken.database, older);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, ReportedDesignersMistake, ::testing::ValuesIn(kReportedMistakes),
                         [](const ::testing::TestParamInfo<ReportedMistake>& info) {
                           return std::string(info.param.name);
                         });

// A table saved as UTF-16 cannot be read as text at all: the run refuses it,
// says how to save it instead, and leaves the older database as it was.
TEST(DesignersMistake, TableInUtf16IsRefused) {
  const std::string older = "older database";
  for (const std::string& byte_order_mark : {std::string("\xFF\xFE"), std::string("\xFE\xFF")}) {
    const Baked baked =
        Bake("switchbake",
             {{"LeverPrototypes.txt", byte_order_mark + std::string("N\0a\0m\0e\0", 8)}}, older);
    EXPECT_EQ(baked.run.exit_status, 1);
    EXPECT_EQ(baked.run.out, "Building levers list:");
    EXPECT_EQ(baked.run.err,
              "ERROR: The table \"LeverPrototypes.txt\" is saved as UTF-16 (\"Unicode text\"), "
              "which the builders do not read: save it from the spreadsheet as tab-separated "
              "text (\"Text (Tab delimited)\") instead.\n"
              "ERROR: No database was written: 1 table could not be turned into records; an "
              "older database stays as it was.\n");
    EXPECT_EQ(baked.database, older);
  }
}

// --- tables that are not in the folder, or are not text ---------------------------

const char kOlder[] = "older database";

std::string MissingLine(const std::string& table, const buildlib::BuilderKind& kind) {
  return table + ": warning: no such table in <folder>; " +
         (kind.family == buildlib::BuilderFamily::kDirectTable ? "no database is written without it"
                                                               : "its list is empty") +
         "\n";
}

// A builder run in a folder without any of its tables, the likeliest run from
// the wrong folder: the builder's usual standard output and database, and on
// standard error each table warned of, then one line naming the folder and
// the tables.
struct EmptyFolder {
  const char* program;
  const char* out;
  const char* database;  // hex; empty: nothing written, the older database stays
};

const EmptyFolder kEmptyFolders[] = {
    {"talentbake",
     "Building skills list:Can't open file \"Skills.txt\".\n"
     "Building perks list:Can't open file \"Perks.txt\".\nSaving database.\n",
     "01 08 01 00 02 00 00 00 02 0C 02 08 01 00 00 00"},
    {"gearbake",
     "Building materials list:Can't open file \"Materials.txt\".\n"
     "Building weapons list:Can't open file \"Weapons.txt\".\n"
     "Building armors list:Can't open file \"Armors.txt\".\n"
     "Building quick items list:Can't open file \"QuickItems.txt\".\n"
     "Building quest items list:Can't open file \"QuestItems.txt\".\n"
     "Building loot items list:Can't open file \"LootItems.txt\".\nSaving database.\n",
     "01 18 01 00 02 00 03 00 04 00 05 00 06 00 00 00 02 0C 02 08 01 00 00 00"},
    {"creaturebake",
     "Building NPC prototypes list:Can't open file \"NPCs.txt\".\n"
     "Building unit prototypes list:Can't open file \"MonstersPrototypes.txt\".\n"
     "Building races list:Can't open file \"RaceModels.txt\".\n"
     "Building hit location types list:Can't open file \"HitLocations.txt\".\nSaving database.\n",
     "01 10 01 00 02 00 03 00 04 00 00 00 02 0C 02 08 01 00 00 00"},
    // The complex-spell tables say nothing on standard output when missing.
    {"magicbake",
     "Building modifiers list:Can't open file \"SpellModifiers.txt\".\n"
     "Building spells list:Can't open file \"SpellPrototypes.txt\".\nSaving database.\n",
     "01 14 01 00 02 00 03 00 04 00 05 00 00 00 02 0C 02 08 01 00 00 00"},
    {"trailbake",
     "Building blood prints list:Can't open file \"BloodPrints.txt\".\n"
     "Building foot prints list:Can't open file \"FootPrints.txt\".\n"
     "Building fire prints list:Can't open file \"FirePrints.txt\".\nSaving database.\n",
     "01 0C 01 00 02 00 03 00 00 00 02 0C 02 08 01 00 00 00"},
    {"switchbake", "Building levers list:Can't open file \"LeverPrototypes.txt\".\nSaving database.\n",
     "01 04 01 00 00 00 02 0C 02 08 01 00 00 00"},
    {"speechbake", "Can't open file: HeroAcks.txt\n", ""},
    {"journalbake", "Can't open file: Briefing.txt\n", ""},
};

void PrintTo(const EmptyFolder& run, std::ostream* out) { *out << run.program; }

class WrongFolder : public ::testing::TestWithParam<EmptyFolder> {};

TEST_P(WrongFolder, EveryTableIsWarnedOfAndTheFolderNamed) {
  const EmptyFolder& c = GetParam();
  const buildlib::BuilderKind& kind = *builders::FindBuilder(c.program);
  const Baked baked = Bake(c.program, {}, kOlder);
  EXPECT_EQ(baked.run.exit_status, 0);
  EXPECT_EQ(baked.run.out, c.out);
  EXPECT_EQ(testsupport::Hex(baked.database),
            *c.database == '\0' ? testsupport::Hex(kOlder) : c.database);

  std::string err;
  std::string looked_for;
  for (const char* table : kind.tables) {
    err += MissingLine(table, kind);
    looked_for += std::string(" ") + table;
  }
  err += std::string("None of the tables of ") + c.program + " is in <folder> (looked for" +
         looked_for + "): run it in the folder that holds its tables.\n";
  EXPECT_EQ(baked.run.err, err);
}

INSTANTIATE_TEST_SUITE_P(EveryBuilder, WrongFolder, ::testing::ValuesIn(kEmptyFolders),
                         [](const ::testing::TestParamInfo<EmptyFolder>& info) {
                           return std::string(info.param.program);
                         });

// One table missing among present ones: its warning alone, not counted with
// the tables' warnings; the database is the one its empty list gives.
const Mistake kMissingTables[] = {
    {"MissingTable",
     "talentbake",
     {{"Skills.txt", Tsv({{"Name", "Code", "Texture Type Index", "Base Attributes"}, {"Melee", "MEL", "3", "Str"}})}},
     {{"Skills.txt", Tsv({{"Name", "Code", "Texture Type Index", "Base Attributes"}, {"Melee", "MEL", "3", "Str"}})}, {"Perks.txt", Perks({})}},
     {"Perks.txt: warning: no such table in <folder>; its list is empty"},
     "",
     "Building skills list:.\nBuilding perks list:Can't open file \"Perks.txt\".\nSaving database.\n"},
    {"MissingComplexSpellTable",
     "magicbake",
     {{"SpellModifiers.txt", SpellModifiers({})},
      {"SpellPrototypes.txt", Tsv({{"Name"}})},
      {"S_Spells.txt", Tsv({{"Name"}})},
      {"S_Armors.txt", Tsv({{"Name"}})}},
     {{"SpellModifiers.txt", SpellModifiers({})},
      {"SpellPrototypes.txt", Tsv({{"Name"}})},
      {"S_Spells.txt", Tsv({{"Name"}})},
      {"S_Armors.txt", Tsv({{"Name"}})},
      {"S_Weapons.txt", Tsv({{"Name"}})}},
     {"S_Weapons.txt: warning: no such table in <folder>; its list is empty"},
     "",
     "Building modifiers list:\nBuilding spells list:\nbuilding complex spells list\n"
     "building complex spells list\nSaving database.\n"},
};

INSTANTIATE_TEST_SUITE_P(Missing, DesignersMistake, ::testing::ValuesIn(kMissingTables),
                         [](const ::testing::TestParamInfo<Mistake>& info) {
                           return std::string(info.param.name);
                         });

// Files that are not text tables, saved under a table's name: a real
// spreadsheet program's workbooks and UTF-16 text, a zip, and UTF-16 without
// a byte-order mark. The workbooks and the UTF-16 text in tests/not_text were
// made once from levers.txt there with LibreOffice Calc 7.4, headless:
//   soffice --headless --infilter="Text - txt - csv (StarCalc):9,34,76"
//     --convert-to T levers.csv
// with T each of xlsx, ods, "xls:MS Excel 97" and
// "txt:Text - txt - csv (StarCalc):9,34,65535" (UTF-16), levers.csv a copy
// of levers.txt; and levers.zip with Python's zipfile, holding levers.txt.
struct NotText {
  const char* what;
  std::string bytes;
  const char* looks_like;
};

std::string Fixture(const char* name) {
  return ReadFile(std::string(BAKE_SOURCE_DIR) + "/tests/not_text/" + name);
}

std::string Utf16WithoutByteOrderMark(const std::string& text) {
  std::string wide;
  for (char c : text) wide += std::string(1, c) + '\0';
  return wide;
}

std::vector<NotText> NotTextFiles() {
  return {
      {"xlsx", Fixture("levers.xlsx"), "looks like a spreadsheet workbook (.xlsx)"},
      {"ods", Fixture("levers.ods"), "looks like a spreadsheet workbook (.ods)"},
      {"xls", Fixture("levers.xls"),
       "looks like a spreadsheet workbook in the old binary format (.xls)"},
      {"utf16", Fixture("levers-utf16.txt"), "is saved as UTF-16 (\"Unicode text\")"},
      {"zip", Fixture("levers.zip"), "looks like a zip archive"},
      {"utf16_without_mark", Utf16WithoutByteOrderMark(Fixture("levers.txt")),
       "looks like binary data or UTF-16 text without a byte-order mark (it holds zero bytes)"},
  };
}

// Every builder refuses each of them as its first table: the error names the
// file and what it looks like, no database is written and the older one
// stays, status 1. Standard output is the family's own: a table builder's
// title with nothing after it, a direct builder's "Can't open file".
TEST(NotATextTable, IsRefusedByEveryBuilder) {
  for (const NotText& file : NotTextFiles()) {
    for (const buildlib::BuilderKind& kind : builders::Builders()) {
      const std::string first = kind.tables[0];
      const Baked baked = Bake(kind.program, {{first.c_str(), file.bytes}}, kOlder);
      const std::string where = std::string(kind.program) + " " + file.what;
      EXPECT_EQ(baked.run.exit_status, 1) << where;
      EXPECT_EQ(baked.database, kOlder) << where;

      std::string err = "ERROR: The table \"" + first + "\" " + file.looks_like +
                        ", which the builders do not read: save it from the spreadsheet as "
                        "tab-separated text (\"Text (Tab delimited)\") instead.\n";
      for (size_t i = 1; i < kind.tables.size(); ++i) err += MissingLine(kind.tables[i], kind);
      if (kind.family == buildlib::BuilderFamily::kDirectTable) {
        EXPECT_EQ(baked.run.out, "Can't open file: " + first + "\n") << where;
      } else {
        const auto found = std::find_if(std::begin(kEmptyFolders), std::end(kEmptyFolders),
                                        [&](const EmptyFolder& c) {
                                          return std::string(c.program) == kind.program;
                                        });
        ASSERT_NE(found, std::end(kEmptyFolders)) << kind.program;
        std::string out = found->out;
        const std::string cant_open = "Can't open file \"" + first + "\".\n";
        out.erase(out.find(cant_open), cant_open.size());
        out.erase(out.find("Saving database.\n"));
        EXPECT_EQ(baked.run.out, out) << where;
        err += "ERROR: No database was written: 1 table could not be turned into records; an "
               "older database stays as it was.\n";
      }
      EXPECT_EQ(baked.run.err, err) << where;
    }
  }
}

// A table builder's last table, prepared or read ahead of its turn while the
// example tables before it are built, is refused in its turn: everything the
// run says comes as when that table is missing, its own lines in its place.
TEST(NotATextTable, IsRefusedInItsTurnAsATableBuildersLastTable) {
  for (const buildlib::BuilderKind& kind : builders::Builders()) {
    if (kind.family != buildlib::BuilderFamily::kTable || kind.tables.size() < 2) continue;
    const std::string last = kind.tables.back();
    std::vector<TableFile> tables;
    for (size_t i = 0; i + 1 < kind.tables.size(); ++i) {
      tables.push_back({kind.tables[i], testsupport::ExampleTable(kind.program, kind.tables[i])});
    }
    const Baked missing = Bake(kind.program, tables, kOlder);
    for (const NotText& file : NotTextFiles()) {
      std::vector<TableFile> with_last = tables;
      with_last.push_back({last.c_str(), file.bytes});
      const Baked baked = Bake(kind.program, with_last, kOlder);
      const std::string where = std::string(kind.program) + " " + file.what;
      EXPECT_EQ(baked.run.exit_status, 1) << where;
      EXPECT_EQ(baked.database, kOlder) << where;

      std::string err = missing.run.err;
      const std::string missing_line = MissingLine(last, kind);
      ASSERT_NE(err.find(missing_line), std::string::npos) << where;
      err.replace(err.find(missing_line), missing_line.size(),
                  "ERROR: The table \"" + last + "\" " + file.looks_like +
                      ", which the builders do not read: save it from the spreadsheet as "
                      "tab-separated text (\"Text (Tab delimited)\") instead.\n");
      err += "ERROR: No database was written: 1 table could not be turned into records; an older "
             "database stays as it was.\n";
      EXPECT_EQ(baked.run.err, err) << where;
      // A converted table says it cannot be opened; one read straight from
      // its text (magicbake's complex spells) says nothing there.
      std::string out = missing.run.out;
      const std::string cant_open = "Can't open file \"" + last + "\".\n";
      if (out.find(cant_open) != std::string::npos) out.erase(out.find(cant_open), cant_open.size());
      out.erase(out.find("Saving database.\n"));
      EXPECT_EQ(baked.run.out, out) << where;
    }
  }
}

// Text in a single-byte code page is text, whatever its letters' byte values.
TEST(NotATextTable, AccentsInASingleByteCodePageAreText) {
  const std::string name = "Portail \xE9" "cras\xE9";
  const std::string description = "Un port\xE9 \xA0\xFF";
  const Baked baked = Bake(
      "switchbake", {{"LeverPrototypes.txt", Levers({{name.c_str(), "1, 2", "", "2", "1", "Wood",
                                                       "click", description.c_str()}})}});
  EXPECT_EQ(baked.run.exit_status, 0);
  EXPECT_EQ(baked.run.err, "");
  EXPECT_NE(baked.database.find(name), std::string::npos);
  EXPECT_NE(baked.database.find(description), std::string::npos);
}

}  // namespace
