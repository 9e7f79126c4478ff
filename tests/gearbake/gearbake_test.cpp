// gearbake end to end: fixture tables in a temporary directory, the real
// program (and the converter beside it), the console and items.idb checked
// byte for byte or read back through the records' own declarations.
#include <gtest/gtest.h>


#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "buildlib/builder_frame.h"
#include "buildlib/record_archive.h"
#include "container/database_file.h"
#include "gearbake/item_database.h"
#include "tests/support/test_support.h"

namespace gearbake {
namespace {

using testsupport::Hex;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;

// The largest int32_t. The tests below expect this value where a quick or loot item name lookup
// finds no match.
constexpr int32_t kNoSuchKind = std::numeric_limits<int32_t>::max();

// ---- Tables ---------------------------------------------------------------

// A two-row-header table. Columns are "Group|Column" or a bare name; adjacent
// columns of one group share its heading, and a group with one column is
// headed by its full name, so "Loot|Type" alone becomes the column "Loot Type".
std::string Table(const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows) {
  // One heading group, with the second-row labels of its columns in column order.
  struct Group {
    std::string name;
    std::vector<std::string> subs;
  };
  std::vector<Group> groups;
  for (const std::string& column : columns) {
    // With no bar, the whole string is the group and the label is empty, so "Name" gives group
    // "Name" with label "".
    size_t bar = column.find('|');
    std::string group = bar == std::string::npos ? column : column.substr(0, bar);
    std::string sub = bar == std::string::npos ? "" : column.substr(bar + 1);
    // A bare name always opens a new group. A barred column joins the previous group only when the
    // group names match, so a group that appears again later, not adjacent, is headed twice.
    if (bar == std::string::npos || groups.empty() || groups.back().name != group) {
      groups.push_back({group, {}});
    }
    groups.back().subs.push_back(sub);
  }
  std::vector<std::string> first, second;
  for (const Group& group : groups) {
    // Only a group's first column carries the heading, and later columns leave that first-row cell
    // empty. For example, "General|Price", "General|Weight" give "General", "" over "Price",
    // "Weight".
    const bool alone = group.subs.size() == 1;
    for (size_t i = 0; i < group.subs.size(); ++i) {
      std::string heading;
      // A lone column with a label merges both parts into one heading and leaves the second row
      // empty. A bare name such as "Name" gives "Name" over "".
      if (i == 0) heading = alone && !group.subs[0].empty() ? group.name + " " + group.subs[0]
                                                             : group.name;
      first.push_back(heading);
      second.push_back(alone ? std::string() : group.subs[i]);
    }
  }
  // Cells are tab-separated and every line ends in CRLF, so a table with no rows is just the two
  // header lines.
  auto join = [](const std::vector<std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    return line + "\r\n";
  };
  std::string text = join(first) + join(second);
  // Rows are written as given. A row shorter than the header, such as {"Oak Wood"}, just has fewer
  // cells, and the tests use that for missing cells.
  for (const auto& row : rows) text += join(row);
  return text;
}

// ---- Reading items.idb back -------------------------------------------------

using Items = ItemDatabase;

// Decodes items.idb through the record's own serialization, so checks follow the declared fields
// rather than byte offsets. The existence check is non-fatal, and whatever is read is still
// returned.
Items ReadItems(const std::string& path) {
  Items items;
  EXPECT_TRUE(testsupport::FileExists(path)) << path;
  // ReadDatabase hands the callback an archive over the file bytes, and SerializeRecord fills
  // `items` from it in the record's declared order.
  container::ReadDatabase(ReadFile(path), [&](buildlib::ChunkArchive& archive) {
    buildlib::SerializeRecord(archive, items);
  });
  return items;
}

// ---- Expected bytes ---------------------------------------------------------

using testsupport::Chunk;

// Little-endian: 18 becomes the bytes 12 00 00 00, and I32(-1) becomes FF FF FF FF.
std::string U32(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}
std::string I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
// Copies the float's IEEE-754 bits unchanged, so 1.0f gives the bytes 00 00 80 3F.
std::string F32(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return U32(u);
}
// Strings are stored with a trailing NUL, so an empty string is one zero byte, not nothing.
std::string Text(const std::string& s) { return s + std::string(1, '\0'); }
// Only the low eight bits of v survive the char cast.
std::string Byte(int v) { return std::string(1, static_cast<char>(v)); }

// A file whose main chunk holds the six lists, `lists[i]` being list i+1's content.
std::string Database(const std::vector<std::string>& lists) {
  // Needs exactly six entries. lists[i] becomes sub-chunk id i+1 inside chunk 1, and an empty list
  // still contributes its chunk header.
  std::string main;
  for (size_t i = 0; i < 6; ++i) main += Chunk(static_cast<uint8_t>(i + 1), lists[i]);
  // The main chunk is followed by an empty chunk 0 and a chunk 2 wrapping a chunk 2 that holds the
  // int 1. Every expected file in these tests ends with this same tail.
  return Chunk(1, main) + Chunk(0, "") + Chunk(2, Chunk(2, I32(1)));
}

// The sixteen shared value chunks.
struct Shared {
  // The defaults equal what a quest row with only a name produces (see `bare` below). Each test
  // overrides only the fields its row fills.
  std::string name, type_name;
  int32_t type_index = 0;
  std::string material;
  int32_t texture = -1, texture2 = -1;
  float price = 1, weight = 1, size = 1, mana = 0;
  int32_t slots = 0;
  float durability = 1;
  int32_t components = 1;
  uint32_t shop = 0;
  // Written as one byte. A non-zero cell becomes 1, so "7" is stored as 1.
  int deconstructable = 0;
};
// Chunk ids 0 to 15 in fixed order, with chunk 4 always an int 0. Each item kind then appends its
// own chunks from id 21 on.
std::string SharedChunks(const Shared& s) {
  return Chunk(0, Text(s.name)) + Chunk(1, Text(s.type_name)) + Chunk(2, I32(s.type_index)) +
         Chunk(3, Text(s.material)) + Chunk(4, I32(0)) + Chunk(5, I32(s.texture)) +
         Chunk(6, I32(s.texture2)) + Chunk(7, F32(s.price)) + Chunk(8, F32(s.weight)) +
         Chunk(9, F32(s.size)) + Chunk(10, F32(s.mana)) + Chunk(11, I32(s.slots)) +
         Chunk(12, F32(s.durability)) + Chunk(13, I32(s.components)) + Chunk(14, U32(s.shop)) +
         Chunk(15, Byte(s.deconstructable));
}

// ---- Running ---------------------------------------------------------------

// A temporary directory with an output directory "out" in it.
class Workspace {
 public:
  // Each Workspace owns a fresh TempDir, so tests never see each other's tables. "out" is created
  // up front as the output directory.
  Workspace() { testsupport::MakeDirectory(dir_.File("out")); }
  void Put(const std::string& name, const std::string& text) { WriteFile(dir_.File(name), text); }
  // Runs the built program with the temporary directory as its working directory, so table names
  // and "out" resolve inside it.
  RunResult Bake(std::vector<std::string> args = {"out"}) {
    return testsupport::Run(testsupport::ProgramPath("gearbake"), args, dir_.path());
  }
  std::string Database() const { return ReadFile(dir_.File("out/items.idb")); }
  bool HasDatabase() const { return testsupport::FileExists(dir_.File("out/items.idb")); }
  // Decoded view for field checks, as opposed to Database() for byte-for-byte comparison.
  Items Read() const { return ReadItems(dir_.File("out/items.idb")); }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
};

// Titles in the order the program builds its lists. kTables[i] is read under kTitles[i], and list
// i+1 in Database() holds its records.
const char* const kTitles[] = {"Building materials list:", "Building weapons list:",
                               "Building armors list:",    "Building quick items list:",
                               "Building quest items list:", "Building loot items list:"};
const char* const kTables[] = {"Materials.txt",  "Weapons.txt",    "Armors.txt",
                               "QuickItems.txt", "QuestItems.txt", "LootItems.txt"};

// ---- Command line and flow ----------------------------------------------------

TEST(GearbakeRun, OnlyMaterialsPresent) {
  Workspace ws;
  // Three rows: one full, one with only a name, and one with only the crippled and first shop
  // cells. Together they cover values, defaults and bit masks.
  ws.Put("Materials.txt",
         Table({"Name", "Material|Type", "Material|Code Name", "Material|Skill", "Material|Damage",
                "General|Price", "General|Weight", "General|Mana", "General|Slots",
                "General|Durability", "Absorption|Piercing", "Absorption|Slashing",
                "Absorption|Bludgeoning", "Absorption|Termal", "Absorption|Chemic",
                "Absorption|Electric", "Absorption|General", "Absorption|Crippled",
                "Available In Shop|1", "Available In Shop|2", "Available In Shop|3",
                "Available In Shop|4", "Available In Shop|5"},
               {{"Iron", "Metal", "IRN", "2", "1.5", "10", "2.5", "0", "3", "100", "10", "20",
                 "30", "40", "", "60", "70", "1, 4", "", "1", "", "", "1"},
                {"Oak Wood"},
                {"Silk", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "2", "3"}}));
  RunResult run = ws.Bake();
  EXPECT_EQ(run.exit_status, 0);
  // Each title is followed by one dot per row. A table that cannot be opened prints its error
  // after the title instead.
  std::string expected_out = "Building materials list:...\n";
  for (int i = 1; i < 6; ++i) {
    expected_out += std::string(kTitles[i]) + "Can't open file \"" + kTables[i] + "\".\n";
  }
  expected_out += "Saving database.\n";
  EXPECT_EQ(run.out, expected_out);
  // Warnings are filtered out, so any other stderr text fails the test.
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  // The registry file of the last converted table stays; the INI file does not.
  EXPECT_EQ(testsupport::ListDir(ws.dir().path()),
            (std::vector<std::string>{"Materials.txt", "out", "tempreg.reg"}));

  // One material record, chunk ids 0 to 13. All seven absorption floats are packed together in
  // chunk 11, a layout unlike the shared item chunks.
  auto material = [](const std::string& name, const std::string& type, const std::string& code,
                     int32_t index, float price, float weight, float mana, int32_t slots,
                     float durability, int32_t skill, float damage,
                     std::vector<float> absorption, uint32_t crippled, uint32_t shop) {
    std::string absorption_bytes;
    for (float a : absorption) absorption_bytes += F32(a);
    return Chunk(1, Chunk(0, Text(name)) + Chunk(1, Text(type)) + Chunk(2, Text(code)) +
                        Chunk(3, I32(index)) + Chunk(4, F32(price)) + Chunk(5, F32(weight)) +
                        Chunk(6, F32(mana)) + Chunk(7, I32(slots)) + Chunk(8, F32(durability)) +
                        Chunk(9, I32(skill)) + Chunk(10, F32(damage)) +
                        Chunk(11, absorption_bytes) + Chunk(12, U32(crippled)) +
                        Chunk(13, U32(shop)));
  };
  // Names are lowered, while type and code keep their case. Missing type and code become "none",
  // missing floats -1, and missing slots and skill 0; the index is the row position. Crippled "1,
  // 4" sets bits 1 and 4 (2 + 16 = 18), and shop cells 2 and 5 set to 1 also give 18. Silk's
  // crippled "2" gives 4 and its first shop cell "3" gives 3.
  const std::string materials =
      material("iron", "Metal", "IRN", 0, 10, 2.5f, 0, 3, 100, 2, 1.5f,
               {10, 20, 30, 40, -1, 60, 70}, 18, 18) +
      material("oak wood", "none", "none", 1, -1, -1, -1, 0, -1, 0, -1,
               {-1, -1, -1, -1, -1, -1, -1}, 0, 0) +
      material("silk", "none", "none", 2, -1, -1, -1, 0, -1, 0, -1,
               {-1, -1, -1, -1, -1, -1, -1}, 4, 3);
  EXPECT_EQ(Hex(ws.Database()), Hex(Database({materials, "", "", "", "", ""})));
}

TEST(GearbakeRun, HeaderOnlyTablesGiveEmptyLists) {
  Workspace ws;
  // Every table exists but holds only the two header lines.
  for (const char* table : kTables) ws.Put(table, Table({"Name", "General|Price", "General|Weight"}, {}));
  RunResult run = ws.Bake();
  EXPECT_EQ(run.exit_status, 0);
  std::string expected_out;
  // A table with no rows prints its title with no dots, and every list is still written, empty.
  for (const char* title : kTitles) expected_out += std::string(title) + "\n";
  EXPECT_EQ(run.out, expected_out + "Saving database.\n");
  EXPECT_EQ(Hex(ws.Database()), Hex(Database({"", "", "", "", "", ""})));
}

TEST(GearbakeRun, RecordsKeepRowOrderAndSkipRowsWithoutKey) {
  Workspace ws;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> expected;
  // Names that differ only in digits share hash chains in the registry file.
  for (int i = 40; i > 0; --i) {
    // 41 is prime and 7 is not a multiple of it, so i * 7 % 41 visits each of 1 to 40 once, out of
    // order. For example, i = 40 gives 280 % 41 = 34, "Coin 34".
    std::string name = "Coin " + std::to_string(i * 7 % 41);
    rows.push_back({name, "5"});
    expected.push_back("coin " + std::to_string(i * 7 % 41));
    // A row with an empty Name cell sits mid-table. It is left out of `expected`, so it must
    // produce no record and no gap.
    if (i == 20) rows.push_back({"", "9"});
  }
  ws.Put("QuestItems.txt", Table({"Name", "Quest Items|ScriptID", "Quest Items|Zones"}, rows));
  RunResult run = ws.Bake();
  ASSERT_EQ(run.exit_status, 0);
  std::vector<std::string> names;
  for (const auto& item : ws.Read().questItems) names.push_back(item.name);
  // Records follow table row order, not name order, and the names come out lowered.
  EXPECT_EQ(names, expected);
}

// ---- Shared item columns ---------------------------------------------------------

TEST(GearbakeItems, SharedColumnsAndDefaults) {
  Workspace ws;
  // Four quest rows: every shared column filled, two shop cells, one shop cell holding 3, and only
  // a name.
  ws.Put("QuestItems.txt",
         Table({"Name", "Graphics Data|Texture Type Index", "Graphics Data|Texture Type Index 2",
                "General|Price", "General|Weight", "General|Size", "General|Mana",
                "General|Slots", "General|Durability", "General|Components",
                "General|Deconstructable", "Available In Shop|1", "Available In Shop|2",
                "Available In Shop|3", "Available In Shop|4", "Available In Shop|5"},
               {{"Long Sword", "4", "5", "12.5", "3", "2", "0.5", "1", "80", "2", "7", "", "1",
                 "", "", "1"},
                {"Two Shops", "", "", "", "", "", "", "", "", "", "0", "1", "", "1"},
                {"Three In One", "", "", "", "", "", "", "", "", "", "", "3"},
                {"Bare"}}));
  // The loot table has "Key" instead of "Name", so its record is named "none". Its Loot Type cell
  // fills the shared type name.
  ws.Put("LootItems.txt", Table({"Key", "Loot|Type"}, {{"Nameless", "treasure"}}));
  ASSERT_EQ(ws.Bake().exit_status, 0);

  // Quest items append the script id (chunk 21, 0 when absent) and the zone list (chunk 22, no
  // payload when there are no zones).
  auto quest = [](const Shared& shared) {
    return Chunk(1, SharedChunks(shared) + Chunk(21, I32(0)) + Chunk(22, ""));
  };
  Shared full;
  full.name = "long sword";
  full.texture = 4;
  full.texture2 = 5;
  full.price = 12.5f;
  full.weight = 3;
  full.size = 2;
  full.mana = 0.5f;
  full.slots = 1;
  full.durability = 80;
  full.components = 2;
  // Shop cells 2 and 5 set to 1: 2 + 16 = 18.
  full.shop = 18;
  full.deconstructable = 1;
  Shared two_shops;
  two_shops.name = "two shops";
  // Shop cells 1 and 3 set to 1: 1 + 4 = 5.
  two_shops.shop = 5;
  Shared three_in_one;
  three_in_one.name = "three in one";
  three_in_one.shop = 3;  // values are not reduced to 0 or 1
  Shared bare;            // every default
  bare.name = "bare";
  Shared nameless;        // no "Name" column
  nameless.name = "none";
  nameless.type_name = "treasure";
  // Loot items append type, kind and material. "treasure" is type 0, the name "none" finds no
  // kind, and the absent material ends up -3, as in the lookups test below.
  const std::string loot =
      Chunk(1, SharedChunks(nameless) + Chunk(21, I32(0)) + Chunk(22, I32(kNoSuchKind)) +
                   Chunk(23, I32(-3)));
  EXPECT_EQ(Hex(ws.Database()),
            Hex(Database({"", "", "", "",
                          quest(full) + quest(two_shops) + quest(three_in_one) + quest(bare),
                          loot})));
}

// ---- Weapons ------------------------------------------------------------------

const std::vector<std::string> kWeaponColumns = {
    "Name", "Weapon|Type", "Weapon|Material Type", "Weapon|Range", "Weapon|Damage Min",
    "Weapon|Damage Max", "Weapon|Actions", "Damage proportions|Piercing",
    "Damage proportions|Slashing", "Damage proportions|Bludgeoning", "Damage proportions|Termal",
    "Damage proportions|Chemic", "Damage proportions|Electric", "Damage proportions|General",
    "General|Price", "Lists"};

TEST(GearbakeWeapons, ElementLayout) {
  Workspace ws;
  // One fully filled weapon row. Its Lists cell mixes skills, attack and defence, and gives melee
  // twice.
  ws.Put("Weapons.txt",
         Table(kWeaponColumns, {{"Long Sword", "Sword", "Steel", "1.5", "20", "50", "2", "10",
                                 "75", "", "", "", "", "15", "300",
                                 "melee 2, Attack 1.5, defence 3, melee 4, science 1"}}));
  RunResult run = ws.Bake();
  ASSERT_EQ(run.exit_status, 0) << run.err;
  // The type is lowered ("Sword" to "sword", index 0), while the material keeps its case.
  Shared shared;
  shared.name = "long sword";
  shared.type_name = "sword";
  shared.type_index = 0;
  shared.material = "Steel";
  shared.price = 300;
  // Damage proportions are scaled by 0.01, and empty cells read as -1, so they become -0.01.
  std::string proportions = F32(10 * 0.01f) + F32(75 * 0.01f) + F32(-1 * 0.01f) +
                            F32(-1 * 0.01f) + F32(-1 * 0.01f) + F32(-1 * 0.01f) +
                            F32(15 * 0.01f);
  // Chunk 23 is the range. Chunk 24 is the minimum damage, 20 * 0.1 = 2, and chunk 25 the spread,
  // (50 - 20) * 0.1 = 3. Chunk 27 holds the three-skill bytes with science first. Chunk 28 holds
  // the eight-skill bytes, where the later "melee 4" replaced "melee 2". Chunks 29 and 30 are
  // attack and defence.
  const std::string weapon =
      Chunk(1, SharedChunks(shared) + Chunk(21, I32(2)) + Chunk(22, I32(0) + I32(0)) +
                   Chunk(23, F32(1.5f)) + Chunk(24, F32(2.0f)) + Chunk(25, F32(3.0f)) +
                   Chunk(26, proportions) + Chunk(27, Byte(1) + Byte(0) + Byte(0)) +
                   Chunk(28, Byte(4) + std::string(7, '\0')) + Chunk(29, F32(1.5f)) +
                   Chunk(30, F32(3.0f)));
  EXPECT_EQ(Hex(ws.Database()), Hex(Database({"", weapon, "", "", "", ""})));
  // The expected bytes use 75 * 0.01f; this confirms that product is exactly 0.75f.
  EXPECT_EQ(75 * 0.01f, 0.75f);
}

TEST(GearbakeWeapons, DamageScalingAndSkillEntries) {
  Workspace ws;
  ws.Put("Weapons.txt",
         Table(kWeaponColumns,
               {{"Bare", "Bow"},
                {"Odd", "crossbow", "", "", "7", "", "", "", "", "", "", "", "", "", "",
                 "attack, Melee 3, archery   -2, melee 5, tame, stealth 300, defence x, "
                 "DEFENCE -2.25e1"},
                {"Neg", "axe", "", "", "-5", "-2.5"}}));
  ASSERT_EQ(ws.Bake().exit_status, 0);
  Items items = ws.Read();
  ASSERT_EQ(items.weapons.size(), 3u);
  // A row with only a name and type. "Bow" is index 5, the missing material is "none", and missing
  // numbers read as -1 before scaling.
  const WeaponPrototype& bare = items.weapons[0];
  EXPECT_EQ(bare.typeIndex, 5);
  EXPECT_EQ(bare.materialName, "none");
  EXPECT_EQ(bare.range, -1.0f);
  // Spread is max * 0.1 minus min * 0.1. With both cells missing, both are -0.1 and the spread is
  // 0.
  EXPECT_EQ(bare.damageMin, -1.0f * 0.1f);
  EXPECT_EQ(bare.damageSpread, 0.0f);
  EXPECT_EQ(bare.damageProportions[0], -1.0f * 0.01f);
  EXPECT_EQ(bare.skills.eightSkills, (std::array<int8_t, 8>{}));
  EXPECT_EQ(bare.skills.threeSkills, (std::array<int8_t, 3>{}));
  EXPECT_EQ(bare.attack, 0.0f);
  EXPECT_EQ(bare.defence, 0.0f);

  const WeaponPrototype& odd = items.weapons[1];
  EXPECT_EQ(odd.typeIndex, 6);
  EXPECT_EQ(odd.damageMin, 7 * 0.1f);
  EXPECT_EQ(odd.damageSpread, -1 * 0.1f - 7 * 0.1f);  // max cell missing
  // Skill names match regardless of case, and extra spaces before the value are tolerated
  // ("archery   -2"). The later "melee 5" wins over "Melee 3". "stealth 300" keeps only its low
  // byte, 300 - 256 = 44. A bare "tame" leaves the three-skill bytes at zero.
  EXPECT_EQ(odd.skills.eightSkills, (std::array<int8_t, 8>{5, -2, 0, 0, 0, 0, 44, 0}));
  EXPECT_EQ(odd.skills.threeSkills, (std::array<int8_t, 3>{}));
  EXPECT_EQ(odd.attack, 0.0f);     // "attack" without a value is ignored
  // "DEFENCE -2.25e1" matches regardless of case and is parsed with its exponent, giving -22.5.
  EXPECT_EQ(odd.defence, -22.5f);  // a later entry replaces "defence x" (0.0)

  const WeaponPrototype& neg = items.weapons[2];
  EXPECT_EQ(neg.damageMin, -5 * 0.1f);
  // Negative cells scale the same way: min -0.5, and spread -0.25 - (-0.5) = 0.25.
  EXPECT_EQ(neg.damageSpread, -2.5f * 0.1f - -5 * 0.1f);
}

// ---- Armours --------------------------------------------------------------------

const std::vector<std::string> kArmorColumns = {
    "Name", "Armor|Type", "Armor|Material Type", "Main|Absorption", "Main|Piercing",
    "Main|Slashing", "Main|Bludgeoning", "Main|Termal", "Main|Chemic", "Main|Electric",
    "Main|General", "Main|Crippled", "Additional|Absorption", "Additional|Piercing",
    "Additional|Slashing", "Additional|Bludgeoning", "Additional|Termal", "Additional|Chemic",
    "Additional|Electric", "Additional|General", "Additional|Crippled",
    "Graphics Data|Apply Wounds", "Graphics Data|Wear Order", "Lists"};

TEST(GearbakeArmors, ElementLayout) {
  Workspace ws;
  ws.Put("Armors.txt",
         Table(kArmorColumns,
               {{"Iron Gloves", "Gloves", "Iron", "30", "25", "10", "5", "0", "1", "2", "3", "1",
                 "12", "40", "", "", "", "", "", "100", "2", "0", "4", "stealth 2, tame 1"}}));
  ASSERT_EQ(ws.Bake().exit_status, 0);
  Shared shared;
  shared.name = "iron gloves";
  shared.type_name = "gloves";
  shared.type_index = 6;
  shared.material = "Iron";
  // Absorption is scaled by 0.1 and the seven damage cells by 0.01. The crippled cell "1" becomes
  // mask bit 1, U32(2).
  std::string main = F32(30 * 0.1f) + F32(25 * 0.01f) + F32(10 * 0.01f) + F32(5 * 0.01f) +
                     F32(0 * 0.01f) + F32(1 * 0.01f) + F32(2 * 0.01f) + F32(3 * 0.01f) + U32(2);
  // Empty additional damage cells become -0.01, and crippled "2" gives bit 2, U32(4).
  std::string additional = F32(12 * 0.1f) + F32(40 * 0.01f) + F32(-1 * 0.01f) +
                           F32(-1 * 0.01f) + F32(-1 * 0.01f) + F32(-1 * 0.01f) +
                           F32(-1 * 0.01f) + F32(100 * 0.01f) + U32(4);
  // "Gloves" is index 6. Chunk 23 holds Apply Wounds ("0" as byte 0) and chunk 24 Wear Order.
  // Chunks 25 and 26 are the three- and eight-skill bytes, with tame 1 at three-skill index 2 and
  // stealth 2 at eight-skill index 6.
  const std::string armor =
      Chunk(1, SharedChunks(shared) + Chunk(21, main) + Chunk(22, additional) +
                   Chunk(23, Byte(0)) + Chunk(24, I32(4)) +
                   Chunk(25, Byte(0) + Byte(0) + Byte(1)) +
                   Chunk(26, std::string(6, '\0') + Byte(2) + Byte(0)));
  EXPECT_EQ(Hex(ws.Database()), Hex(Database({"", "", armor, "", "", ""})));
  // Confirms the float products in the expected bytes equal the plain literals 3.0f and 0.25f.
  EXPECT_EQ(30 * 0.1f, 3.0f);
  EXPECT_EQ(25 * 0.01f, 0.25f);
}

TEST(GearbakeArmors, ProtectionDefaultsAndIndependentMasks) {
  Workspace ws;
  ws.Put("Armors.txt",
         Table(kArmorColumns,
               {{"Bare", "helm"},
                {"Masks", "PLATE", "", "", "", "", "", "", "", "", "", "0, 3, 35", "", "", "", "",
                 "", "", "", "", "-1", "7"}}));
  ASSERT_EQ(ws.Bake().exit_status, 0);
  Items items = ws.Read();
  ASSERT_EQ(items.armors.size(), 2u);
  const ArmorPrototype& bare = items.armors[0];
  EXPECT_EQ(bare.typeIndex, 0);
  EXPECT_EQ(bare.materialName, "none");
  // Both protection blocks default alike: -1 scaled gives -0.1 absorption and -0.01 per damage
  // type, with no mask bits set.
  for (const ProtectionBlock* block : {&bare.mainProtection, &bare.additionalProtection}) {
    EXPECT_EQ(block->absorption, -1.0f * 0.1f);
    for (float damage : block->damage) EXPECT_EQ(damage, -1.0f * 0.01f);
    EXPECT_EQ(block->crippledMask, 0u);
  }
  // A missing Apply Wounds cell gives 1, while a missing Wear Order gives 0.
  EXPECT_EQ(bare.applyWounds, 1);
  EXPECT_EQ(bare.wearOrder, 0);
  const ArmorPrototype& masks = items.armors[1];
  EXPECT_EQ(masks.typeName, "plate");
  EXPECT_EQ(masks.typeIndex, 1);
  // "0" and "3" set bits 0 and 3, 1 + 8 = 9, and 35 lands on bit 3 again, adding nothing.
  EXPECT_EQ(masks.mainProtection.crippledMask, 9u);  // 35 AND 31 = 3
  // -1 ANDed with 31 is 31, so only the top bit is set.
  EXPECT_EQ(masks.additionalProtection.crippledMask, 0x80000000u);
  EXPECT_EQ(masks.applyWounds, 1);  // 7 is non-zero
}

// ---- Quick, quest and loot items ------------------------------------------------------

TEST(GearbakeSmallItems, ElementLayouts) {
  Workspace ws;
  ws.Put("QuickItems.txt",
         Table({"Name", "Quick Items|Type", "Quick Items|Material Type", "Quick Items|Skill",
                "Quick Items|Damage", "Quick Items|Damage Type", "Quick Items|Spell", "Lists"},
               {{"Fire Scroll", "Scroll", "Paper", "3", "12.5", "Fire", "", "science 2"}}));
  ws.Put("QuestItems.txt", Table({"Name", "Quest Items|ScriptID", "Quest Items|Zones"},
                                 {{"Old Key", "17", ""}, {"Map", "", "cave, Upper Forest"}}));
  ws.Put("LootItems.txt",
         Table({"Name", "Loot|Type", "Loot|Material", "Loot|Scrap Material"},
               {{"Rune", "Instruction", "5", "Stone"}}));
  ASSERT_EQ(ws.Bake().exit_status, 0);

  Shared quick;
  quick.name = "fire scroll";
  quick.type_name = "scroll";
  quick.material = "Paper";
  // Chunk 21 is the quick item type ("Scroll" gives 8) and chunk 22 the skill, 3. Chunk 23 is the
  // damage, and chunk 24 the damage type ("Fire" gives 6). Chunk 25 is the spell as text, a lone
  // NUL when empty. Then come the three-skill bytes with science 2 first, and eight zero
  // eight-skill bytes.
  const std::string quick_item =
      Chunk(1, SharedChunks(quick) + Chunk(21, I32(8)) + Chunk(22, I32(3)) +
                   Chunk(23, F32(12.5f)) + Chunk(24, I32(6)) + Chunk(25, Text("")) +
                   Chunk(26, Byte(2) + Byte(0) + Byte(0)) + Chunk(27, std::string(8, '\0')));
  Shared key;
  key.name = "old key";
  Shared map;
  map.name = "map";
  // A missing script id gives 0, and no zones give an empty chunk 22. Zones are split at commas
  // and each stored as a sub-chunk 1 of text, with leading spaces removed and case kept ("Upper
  // Forest").
  const std::string quest_items =
      Chunk(1, SharedChunks(key) + Chunk(21, I32(17)) + Chunk(22, "")) +
      Chunk(1, SharedChunks(map) + Chunk(21, I32(0)) +
                   Chunk(22, Chunk(1, Text("cave")) + Chunk(1, Text("Upper Forest"))));
  Shared rune;
  rune.name = "rune";
  rune.type_name = "instruction";
  rune.material = "Stone";
  // Loot type "Instruction" gives 2 and the name "rune" gives kind 4. Material "5" is stored as 5
  // - 3 = 2, and the scrap material fills the shared material text.
  const std::string loot_item =
      Chunk(1, SharedChunks(rune) + Chunk(21, I32(2)) + Chunk(22, I32(4)) + Chunk(23, I32(2)));
  EXPECT_EQ(Hex(ws.Database()), Hex(Database({"", "", "", quick_item, quest_items, loot_item})));
}

TEST(GearbakeSmallItems, LookupsAndFallbacks) {
  Workspace ws;
  ws.Put("QuickItems.txt",
         Table({"Name", "Quick Items|Type", "Quick Items|Damage Type", "Quick Items|Spell"},
               {{"Potion", "potion"}, {"Zapper", "WAND", "Electric", "Bolt"}, {"Nothing"}}));
  ws.Put("QuestItems.txt",
         Table({"Name", "Quest Items|ScriptID", "Quest Items|Zones"}, {{"Idol", "", "cave"}}));
  ws.Put("LootItems.txt",
         Table({"Name", "Loot|Type", "Loot|Material"},
               {{"Instruction Armor", "Treasure", ""},
                {"Gold Coins", "", "-2147483648"},
                {"PROTOTYPE", "material", "3"},
                {"Instruction Quick Item", "instruction ", "2147483647"}}));
  RunResult run = ws.Bake();
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");  // these lookups never report
  Items items = ws.Read();
  ASSERT_EQ(items.quickItems.size(), 3u);
  // "potion" matches no quick item type, and a missing damage type gives 0.
  EXPECT_EQ(items.quickItems[0].quickItemType, kNoSuchKind);
  EXPECT_EQ(items.quickItems[0].damageType, 0);
  EXPECT_EQ(items.quickItems[1].quickItemType, 5);
  EXPECT_EQ(items.quickItems[1].typeName, "wand");
  // The damage type "Electric" gives 5.
  EXPECT_EQ(items.quickItems[1].damageType, 5);
  EXPECT_EQ(items.quickItems[1].spell, "Bolt");
  // A row without Type or Material Type cells gets "none" for both, while a missing Spell stays
  // empty.
  EXPECT_EQ(items.quickItems[2].typeName, "none");
  EXPECT_EQ(items.quickItems[2].materialName, "none");
  EXPECT_EQ(items.quickItems[2].quickItemType, kNoSuchKind);
  EXPECT_EQ(items.quickItems[2].spell, "");

  ASSERT_EQ(items.questItems.size(), 1u);
  EXPECT_EQ(items.questItems[0].zones, (std::vector<std::string>{"cave"}));
  // These quest rows have no type or material columns, and both fields stay empty strings rather
  // than "none".
  EXPECT_EQ(items.questItems[0].typeName, "");
  EXPECT_EQ(items.questItems[0].materialName, "");

  struct Expected {
    const char* name;
    int32_t type, kind, material;
  };
  // Kind follows the lowered name. Type follows the Loot Type cell regardless of case ("Treasure"
  // is 0), and a trailing space is ignored ("instruction " is 2). Material is the cell minus 3,
  // with an empty cell giving -3: 3 gives 0, and 2147483647 gives 2147483644.
  const Expected kLoot[] = {
      {"instruction armor", 0, 1, -3},
      {"gold coins", kNoSuchKind, kNoSuchKind, 2147483645},  // wraps, never overflows
      {"prototype", 1, 3, 0},
      {"instruction quick item", 2, 2, 2147483644},
  };
  ASSERT_EQ(items.lootItems.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(items.lootItems[i].name, kLoot[i].name);
    EXPECT_EQ(items.lootItems[i].lootType, kLoot[i].type) << kLoot[i].name;
    EXPECT_EQ(items.lootItems[i].lootKind, kLoot[i].kind) << kLoot[i].name;
    EXPECT_EQ(items.lootItems[i].lootMaterial, kLoot[i].material) << kLoot[i].name;
    // With no Scrap Material column, loot records keep type index 0 and an empty material name.
    EXPECT_EQ(items.lootItems[i].typeIndex, 0);
    EXPECT_EQ(items.lootItems[i].materialName, "");
  }
}

// ---- Errors -------------------------------------------------------------------------

const char kWeaponTypes[] =
    "the weapon types are \"sword\", \"axe\", \"dagger\", \"spear\", \"hammer\", \"bow\", "
    "\"crossbow\"";
// Armor names in index order: "helm" 0, "plate" 1, "boots" 5, "gloves" 6.
const char kArmorTypes[] =
    "the armor types are \"helm\", \"plate\", \"leggings\", \"shirt\", \"pants\", \"boots\", "
    "\"gloves\"";

// The error for an unknown type and its located line: `lowered` as the error
// names it, `cell` the cell as written (empty: none), `line` the row's line.
std::string UnknownTypeError(const char* kind, const std::string& lowered, const std::string& table,
                             int line, const std::string& cell, const char* known) {
  // The located line names column B, since Type is the second column in these tables. The first
  // line quotes the lowered name, and the second the cell as written.
  const std::string column = std::string(kind) == "weapon" ? "Weapon Type" : "Armor Type";
  // The article becomes "an" only for "armor". An empty cell gets "the cell is empty" instead of a
  // quoted cell.
  return "ERROR: Unknown " + std::string(kind) + " name: \"" + lowered + "\".\n" + table + ":" +
         std::to_string(line) + ": error: column B \"" + column + "\": " +
         (cell.empty() ? std::string("the cell is empty")
                       : "\"" + cell + "\" is not a" + (std::string(kind) == "armor" ? "n " : " ") +
                             kind + " type") +
         "; " + known + "\n";
}

// Rows whose type "Club i" matches no weapon or armor name. The prefix keeps the row names
// distinct.
std::vector<std::vector<std::string>> UnknownTypeRows(int count, const char* prefix) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < count; ++i) {
    rows.push_back({std::string(prefix) + std::to_string(i), "Club " + std::to_string(i)});
  }
  return rows;
}

TEST(GearbakeErrors, NineUnknownTypesStillWriteTheDatabase) {
  Workspace ws;
  auto rows = UnknownTypeRows(6, "W");
  rows.push_back({"Plain"});  // no type cell: "none" is unknown too
  ws.Put("Weapons.txt", Table({"Name", "Weapon|Type", "Weapon|Range"}, rows));
  ws.Put("Armors.txt", Table({"Name", "Armor|Type", "Armor|Wear"},
                             {{"Hat", "Helmet"}, {"Ok", "boots"}, {"Bare"}}));
  RunResult run = ws.Bake();
  EXPECT_EQ(run.exit_status, 0);
  std::string expected_err;
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i);
    expected_err += UnknownTypeError("weapon", "club " + n, "Weapons.txt", 3 + i, "Club " + n,
                                     kWeaponTypes);
  }
  expected_err += UnknownTypeError("weapon", "none", "Weapons.txt", 9, "", kWeaponTypes);
  expected_err += UnknownTypeError("armor", "helmet", "Armors.txt", 3, "Helmet", kArmorTypes);
  expected_err += UnknownTypeError("armor", "none", "Armors.txt", 5, "", kArmorTypes);
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), expected_err);
  // Nine errors are reported, but the run still exits 0 and writes every row, unknown types
  // included.
  ASSERT_TRUE(ws.HasDatabase());
  Items items = ws.Read();
  ASSERT_EQ(items.weapons.size(), 7u);
  EXPECT_EQ(items.weapons[0].typeName, "club 0");
  // An unknown type keeps its lowered name and gets index 7, one past the seven known types.
  EXPECT_EQ(items.weapons[0].typeIndex, 7);
  EXPECT_EQ(items.weapons[6].typeName, "none");
  ASSERT_EQ(items.armors.size(), 3u);
  EXPECT_EQ(items.armors[0].typeIndex, 7);
  EXPECT_EQ(items.armors[1].typeIndex, 5);
}

TEST(GearbakeErrors, TenthUnknownTypeEndsTheRunWithoutDatabase) {
  Workspace ws;
  // Five weapon and five armor errors make ten, so the quick item table is never reached.
  ws.Put("Weapons.txt", Table({"Name", "Weapon|Type", "Weapon|Range"}, UnknownTypeRows(5, "W")));
  ws.Put("Armors.txt", Table({"Name", "Armor|Type", "Armor|Wear"}, UnknownTypeRows(5, "A")));
  ws.Put("QuickItems.txt", Table({"Name", "Quick Items|Type", "Quick Items|Skill"}, {{"Pick"}}));
  RunResult run = ws.Bake();
  EXPECT_FALSE(run.signaled);
  // Stopping is a normal exit with status 255, not a signal.
  EXPECT_EQ(run.exit_status, 255);
  std::string expected_err;
  // The tenth error's located line is still shown as the run stops.
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    expected_err += UnknownTypeError("weapon", "club " + n, "Weapons.txt", 3 + i, "Club " + n,
                                     kWeaponTypes);
  }
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    expected_err += UnknownTypeError("armor", "club " + n, "Armors.txt", 3 + i, "Club " + n,
                                     kArmorTypes);
  }
  expected_err += "The run stopped at the tenth error; no database was written.\n";
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), expected_err);
  // The table being converted leaves no INI file behind.
  EXPECT_FALSE(testsupport::FileExists(ws.dir().File("tempreg.ini")));
  // Each failing row still prints its dot. The armor line has no newline because the run stops
  // during it.
  EXPECT_EQ(run.out, "Building materials list:Can't open file \"Materials.txt\".\n"
                     "Building weapons list:.....\n"
                     "Building armors list:.....");
  EXPECT_FALSE(ws.HasDatabase());
  // The output directory stays empty, with no partial database.
  EXPECT_EQ(testsupport::ListDir(ws.dir().path() + "/out"), std::vector<std::string>{});
}

// ---- The example tables ------------------------------------------------------------

TEST(GearbakeExamples, BakeTheSameBytesTwice) {
  // Holds the bytes from the first of two fresh runs over the same example tables.
  std::string first;
  for (int round = 0; round < 2; ++round) {
    Workspace ws;
    for (const char* table : kTables) {
      ws.Put(table, testsupport::ExampleTable("gearbake", table));
    }
    RunResult run = ws.Bake();
    ASSERT_EQ(run.exit_status, 0);
    EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
    if (round == 0) {
      first = ws.Database();
      Items items = ws.Read();
      // Lower bounds only, so the example tables can grow without changing this test.
      EXPECT_GE(items.materials.size(), 10u);
      EXPECT_GE(items.weapons.size(), 50u);
      EXPECT_GE(items.armors.size(), 30u);
      EXPECT_FALSE(items.quickItems.empty());
      EXPECT_FALSE(items.questItems.empty());
      EXPECT_FALSE(items.lootItems.empty());
      // Index 7 would mean an unknown type, so every example weapon and armor type must be a known
      // one.
      for (const auto& weapon : items.weapons) EXPECT_LT(weapon.typeIndex, 7) << weapon.name;
      for (const auto& armor : items.armors) EXPECT_LT(armor.typeIndex, 7) << armor.name;
      // Every example item names its texture; -1 would mean a misnamed column.
      for (const auto& item : items.questItems) EXPECT_GE(item.textureTypeIndex, 0) << item.name;
      for (const auto& item : items.lootItems) EXPECT_GE(item.textureTypeIndex, 0) << item.name;
    } else {
      // Compared as whole strings, so a mismatch reports only that the bytes differ, not where.
      EXPECT_TRUE(ws.Database() == first);
    }
  }
}

}  // namespace
}  // namespace gearbake
