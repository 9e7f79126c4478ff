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
  const char* summary;                // the mistaken run's last line; empty: no warning at all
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
    EXPECT_EQ(mistaken.run.err, "");
  } else {
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), m.summary);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, DesignersMistake, ::testing::ValuesIn(kMistakes),
                         [](const ::testing::TestParamInfo<Mistake>& info) {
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

}  // namespace
