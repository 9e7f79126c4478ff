// End-to-end: magicbake and the converter run on fixture tables in a
// temporary directory; the database bytes, console text and exit status are
// compared exactly. Expected bytes are built here, chunk by chunk, apart from
// the records' declarations.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "buildlib/builder_frame.h"
#include "buildlib/record_archive.h"
#include "magicbake/modifier_code.h"
#include "magicbake/spell_database.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::Bytes;
using testsupport::Chunk;
using testsupport::FloatChunk;
using testsupport::Hex;
using testsupport::IntChunk;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::TextChunk;
using testsupport::WriteFile;

// Expected databases end with these bytes after the chunk that holds the five lists; Database()
// appends them every time.
const std::string kTail = testsupport::DatabaseTail();
// The standard output line that ends a run when a modifier code, built-in code or special code is
// longer than four bytes.
const char kLongCode[] = "ERROR: modifier code contain more then 4 symbols.\n";
// What standard output shows when the modifiers table is absent; the run still goes on to the
// spells.
const char kModifiersMissing[] =
    "Building modifiers list:Can't open file \"SpellModifiers.txt\".\n";
const char kSpellsMissing[] = "Building spells list:Can't open file \"SpellPrototypes.txt\".\n";

// A table from rows of cells, lines ending in `eol`.
std::string Table(const std::vector<std::vector<std::string>>& rows,
                  const std::string& eol = "\n") {
  // Every row ends with `eol`, the last row included, and an empty row gives just `eol`; for
  // example {{"a", "b"}, {}} with "\r\n" gives "a\tb\r\n\r\n", which is how the tests make blank
  // lines.
  std::string text;
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
    text += eol;
  }
  return text;
}

// A list of texts: one text chunk with id 1 per entry.
std::string Texts(uint8_t id, const std::vector<std::string>& texts) {
  // An empty vector still gives the list chunk, with an empty payload.
  std::string payload;
  for (const std::string& text : texts) payload += TextChunk(1, text);
  return Chunk(id, payload);
}

// A list of four-byte codes: one value chunk with id 1 per code, given as hex.
std::string Codes(uint8_t id, const std::vector<std::string>& hex_codes) {
  // Each entry is hex for the raw bytes of one code, such as "46 49 52 45" for FIRE. The bytes are
  // written as given, with no padding added here.
  std::string payload;
  for (const std::string& hex : hex_codes) payload += Chunk(1, Bytes(hex));
  return Chunk(id, payload);
}

// A single-precision value given by its bit pattern.
std::string BitsChunk(uint8_t id, uint32_t bits) { return IntChunk(id, static_cast<int32_t>(bits)); }

// The modifier record a row gives when its cells are empty or absent; tests override only the
// fields their row sets. The fields follow the order of chunk ids 0 to 8 in ModifierBytes.
struct Modifier {
  std::string name = "none";
  std::string code = "6E 6F 6E 65";  // "none"
  float price = -1.0f;
  int32_t type = 8;
  float mana = -1.0f;
  float value = -1.0f;
  int32_t complex = 1;
  std::string shop = "Torvane";
  // A bit mask built from the Shop 1 to Shop 5 cells: shop n's number is shifted left by n-1. For
  // example, 1 in Shop 1 and 1 in Shop 4 give 1 + 8 = 9, and 3 in Shop 2 gives 6.
  int32_t shops = 0;
};

// One record chunk with id 1 holding the fields under ids 0 to 8 in order; the code goes in as its
// raw four bytes, not as text.
std::string ModifierBytes(const Modifier& m) {
  return Chunk(1, TextChunk(0, m.name) + Chunk(1, Bytes(m.code)) + FloatChunk(2, m.price) +
                      IntChunk(3, m.type) + FloatChunk(4, m.mana) + FloatChunk(5, m.value) +
                      IntChunk(6, m.complex) + TextChunk(7, m.shop) + IntChunk(8, m.shops));
}

// The defaults of a spell record. The tests show that a subtype word that is not known leaves the
// subtype at 0x7FFFFFFF, and that the text form of the subtype is stored lower-cased.
struct Spell {
  std::string name = "none";
  std::string code = "none";
  std::string subtype_name = "none";
  float price = 1.0f;
  int32_t school = 3;
  float mana = 1.0f;
  int32_t slots = 0;
  float speed = -1.0f;
  float range = 0.0f;
  float area = 0.0f;
  float effect = -1.0f;
  int32_t target = 110;
  int32_t num_targets = 1;
  int32_t duration = 0;
  int32_t actions = 0;
  int32_t require_trace = 1;
  std::vector<std::string> built_in = {};  // hex codes
  std::vector<std::string> special = {};
  int32_t texture = -1;
  int32_t subtype = 0x7FFFFFFF;
  // Five raw bytes. The first one follows the Range Mod cell: "0" clears it, while "7" and an
  // empty cell leave it at 01.
  std::string modifiable = "01 01 01 01 01";
  int32_t complex = 1;
  int32_t shops = 0;
  // The Light Color cell's numbers divided by 255 and stored as bits. Ward's two-number cell
  // leaves all three at 0, and so does Blaze's four-zero cell.
  uint32_t light[3] = {0, 0, 0};  // bit patterns
  float radius = 1.0f;
  float fadeout = 1.0f;
};

// Fields go under chunk ids 0 to 27 in order. Ids 16 and 17 are lists of codes, id 20 holds the
// five modifiable bytes raw, and ids 23 to 25 take the light as bit patterns.
std::string SpellBytes(const Spell& s) {
  return Chunk(1, TextChunk(0, s.name) + TextChunk(1, s.code) + TextChunk(2, s.subtype_name) +
                      FloatChunk(3, s.price) + IntChunk(4, s.school) + FloatChunk(5, s.mana) +
                      IntChunk(6, s.slots) + FloatChunk(7, s.speed) + FloatChunk(8, s.range) +
                      FloatChunk(9, s.area) + FloatChunk(10, s.effect) + IntChunk(11, s.target) +
                      IntChunk(12, s.num_targets) + IntChunk(13, s.duration) +
                      IntChunk(14, s.actions) + IntChunk(15, s.require_trace) +
                      Codes(16, s.built_in) + Codes(17, s.special) + IntChunk(18, s.texture) +
                      IntChunk(19, s.subtype) + Chunk(20, Bytes(s.modifiable)) +
                      IntChunk(21, s.complex) + IntChunk(22, s.shops) + BitsChunk(23, s.light[0]) +
                      BitsChunk(24, s.light[1]) + BitsChunk(25, s.light[2]) +
                      FloatChunk(26, s.radius) + FloatChunk(27, s.fadeout));
}

// A complex-spell record as the S_Spells, S_Armors and S_Weapons tables give it; unlike the other
// records, its chunk ids start at 1.
struct Complex {
  std::string prototype = "";
  std::vector<std::string> required = {};
  std::vector<std::string> optional = {};
  std::string power = "";
  int32_t shops = 0;
};

std::string ComplexBytes(const Complex& c) {
  return Chunk(1, TextChunk(1, c.prototype) + Texts(2, c.required) + Texts(3, c.optional) +
                      TextChunk(4, c.power) + IntChunk(5, c.shops));
}

// Each field is the payload of one list chunk; an empty string stands for an empty list.
struct Lists {
  std::string spells = "";
  std::string modifiers = "";
  std::string spell_complexes = "";
  std::string armor_complexes = "";
  std::string weapon_complexes = "";
};

// The five lists go under ids 1 to 5 inside chunk 1, in this fixed order whichever tables were
// given. Database({}) is the database of five empty lists that AllTablesMissingGiveFiveEmptyLists
// spells out in hex.
std::string Database(const Lists& l) {
  return Chunk(1, Chunk(1, l.spells) + Chunk(2, l.modifiers) + Chunk(3, l.spell_complexes) +
                      Chunk(4, l.armor_complexes) + Chunk(5, l.weapon_complexes)) +
         kTail;
}

// The header of the three complex-spell tables; columns are matched by their exact names.
const std::vector<std::string> kComplexHeader = {"Prototype", "Required", "Optional", "Power",
                                                 "Shop 1",    "Shop 2",   "Shop 3",   "Shop 4",
                                                 "Shop 5"};

// Each test gets a fresh temporary folder. The tables are written into it, and magicbake runs with
// that folder as its working directory.
class MagicbakeTest : public ::testing::Test {
 protected:
  RunResult Bake(const std::vector<std::string>& args = {"out"}) {
    // The output folder is made before every run, because the database goes into out/spells.sdb
    // under it.
    testsupport::MakeDirectory(dir_.File("out"));
    return testsupport::Run(testsupport::ProgramPath("magicbake"), args, dir_.path());
  }
  void Write(const std::string& table, const std::string& text) {
    WriteFile(dir_.File(table), text);
  }
  std::string Output() { return ReadFile(dir_.File("out/spells.sdb")); }
  bool HasOutput() { return testsupport::FileExists(dir_.File("out/spells.sdb")); }

  TempDir dir_;
};

// Reads a database back into the records and writes it again.
std::string Rebuilt(const std::string& bytes) {
  // A round trip through the record declarations. Equal bytes after reading and writing back mean
  // every chunk the builder wrote has a declared field, in the same order and form.
  magicbake::SpellDatabase database;
  container::ReadDatabase(bytes, [&](buildlib::ChunkArchive& archive) {
    buildlib::SerializeRecord(archive, database);
  });
  return container::DatabaseBytes(
      1, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, database); });
}

// Codes of up to four bytes are padded with zero bytes, so "ab" becomes 61 62 00 00 and "" becomes
// four zeros; five bytes or more give no code at all.
TEST(ModifierCodeTest, StoredFormOrNoneWhenTooLong) {
  using magicbake::ModifierCode;
  struct Case {
    const char* text;
    std::optional<ModifierCode> code;
  };
  const Case cases[] = {
      {"", ModifierCode{0, 0, 0, 0}},
      {"ab", ModifierCode{0x61, 0x62, 0, 0}},
      {"FIRE", ModifierCode{'F', 'I', 'R', 'E'}},
      {"FIRES", std::nullopt},
      {"LONGER CODE", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(magicbake::ModifierCodeOf(c.text), c.code) << c.text;
}

TEST_F(MagicbakeTest, ModifierCodesTypesShopsAndDefaults) {
  Write("SpellModifiers.txt",
        Table({{"Name", "Code", "Price", "Type", "Mana", "Value", "Complex", "Shop", "Shop 1",
                "Shop 2", "Shop 3", "Shop 4", "Shop 5"},
               {"Burning", "FIRE", "3", "Duration", "2.5", "0.5", "1.0", "Mirewood", "1", "", "",
                "1"},
               {"Short", "ab", "", "DURATION", "", "", "", "", "", "3"},
               {"Nameless", "", "", "duration"},
               {"Plural", "", "", "durations", "", "", "", "", "-1"},
               {"Filtered", "FLT", "", "Filter", "", "", "2"}}));
  // The five rows print five dots. The spells table is absent, and the complex-spell tables print
  // nothing.
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  EXPECT_EQ(run.out, std::string("Building modifiers list:.....\n") + kSpellsMissing +
                         "Saving database.\n");
  // The type words are matched in any case: Duration, DURATION and duration all give 4.
  // "durations" is not a word, so Plural keeps the default 8. Complex "1.0" reads as 1.
  Modifier fire{.name = "Burning", .code = "46 49 52 45", .price = 3.0f, .type = 4, .mana = 2.5f,
                .value = 0.5f, .complex = 1, .shop = "Mirewood", .shops = 9};
  Modifier ab{.name = "Short", .code = "61 62 00 00", .type = 4, .shops = 6};
  Modifier nameless{.name = "Nameless", .type = 4};
  Modifier plural{.name = "Plural", .shops = -1};  // -1 in shop 1 spills into every bit
  Modifier filtered{.name = "Filtered", .code = "46 4C 54 00", .type = 6, .complex = 2};
  EXPECT_EQ(Hex(Output()),
            Hex(Database({.modifiers = ModifierBytes(fire) + ModifierBytes(ab) +
                                       ModifierBytes(nameless) + ModifierBytes(plural) +
                                       ModifierBytes(filtered)})));
}

// Only the exact words count: "target" is not "targets", so it falls back to 8, the same value as
// "none".
TEST_F(MagicbakeTest, EveryModifierTypeWordInAnyCase) {
  const std::pair<const char*, int32_t> cases[] = {
      {"Range", 0}, {"TARGETS", 1}, {"area", 2},    {"Effect", 3},  {"duration", 4},
      {"MANA", 5},  {"Filter", 6},  {"iTeM", 7},    {"none", 8},    {"target", 8},
      {"range ", 0},  // cells are trimmed before they reach the registry
  };
  std::vector<std::vector<std::string>> rows = {{"Name", "Type"}};
  std::string expected;
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string name = "M" + std::to_string(i);
    rows.push_back({name, cases[i].first});
    // Every other field of the expected record stays at its default, because each row has only a
    // name and a type.
    expected += ModifierBytes({.name = name, .type = cases[i].second});
  }
  Write("SpellModifiers.txt", Table(rows));
  ASSERT_EQ(Bake().exit_status, 0);
  EXPECT_EQ(Hex(Output()), Hex(Database({.modifiers = expected})));
}

// The header lists columns in an order unlike the record's, and fields are found by column name.
// Empty pieces of a code list are dropped and the rest are trimmed: "ab,, FIRE ," gives ab padded
// to 61 62 00 00, then FIRE.
TEST_F(MagicbakeTest, SpellVocabulariesTargetsLightModifiableAndCodeLists) {
  Write("SpellPrototypes.txt",
        Table({{"Name", "Code", "Subtype", "Type", "Target", "Light Color", "Range Mod",
                "Built-in Mods", "Special Mods", "Shop 2", "Shop 3", "Price", "Num Targets",
                "Speed", "Texture Type Index", "Fadeout time"},
               {"Mend", "MEND", "Healing", "Astral", "self", "255, 128, 0", "0", "HEAL", "", "1",
                "1", "150", "2", "1.5", "10", "0.75"},
               {"Ward", "WARD", "ENCHANTMENTS", "SENSES", "enemy", "10, 20", "", "HEAL, FIRE",
                "ab,, FIRE ,", "2"},
               {"Blaze", "BLZ", "fire", "elemental", "", "0,0,0,0", "7"},
               {"Odd", "", "Telepathy", "Mentalism", "x", "-255, 510, 1"}}));
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, std::string(kModifiersMissing) + "Building spells list:....\n" +
                         "Saving database.\n");
  // Target words: self gives 115, enemy gives 101, an empty cell the default 110 and "x" 120.
  // Schools: Astral 2, SENSES 1, elemental 0, while Mentalism leaves the default 3.
  Spell mend{.name = "Mend", .code = "MEND", .subtype_name = "healing", .price = 150.0f,
             .school = 2, .speed = 1.5f, .target = 115, .num_targets = 2,
             .built_in = {"48 45 41 4C"}, .texture = 10, .subtype = 6,
             .modifiable = "00 01 01 01 01", .shops = 6,
             // 255, 128 and 0 times the single nearest 1/255 (3B808081)
             .light = {0x3F800000, 0x3F008081, 0}, .fadeout = 0.75f};
  Spell ward{.name = "Ward", .code = "WARD", .subtype_name = "enchantments", .school = 1,
             .target = 101, .built_in = {"48 45 41 4C", "46 49 52 45"},
             .special = {"61 62 00 00", "46 49 52 45"}, .subtype = 5, .shops = 4};
  // An empty code cell, as on the Odd row, keeps the code text "none".
  Spell blaze{.name = "Blaze", .code = "BLZ", .subtype_name = "fire", .school = 0, .subtype = 0};
  Spell odd{.name = "Odd", .subtype_name = "telepathy", .target = 120,
            // not clamped: -255 gives -1.0, 510 gives 2.0 (exactly twice 255's product), 1 the step
            .light = {0xBF800000, 0x40000000, 0x3B808081}};
  EXPECT_EQ(Hex(Output()), Hex(Database({.spells = SpellBytes(mend) + SpellBytes(ward) +
                                                   SpellBytes(blaze) + SpellBytes(odd)})));
}

TEST_F(MagicbakeTest, SpellWithNoCellsTakesEveryDefault) {
  // Chunk 19, the subtype code, lies between chunks 18 and 20.
  Write("SpellPrototypes.txt", "Name\tUnknown\nPlain\t1\n");
  ASSERT_EQ(Bake().exit_status, 0);
  const std::string bytes = Output();
  EXPECT_EQ(Hex(bytes), Hex(Database({.spells = SpellBytes({.name = "Plain"})})));
  // The ids 0x12, 0x13 and 0x14 are 18, 19 and 20, carrying -1, 0x7FFFFFFF in little-endian order
  // and five 01 bytes. This pins the record's tail by hand, apart from SpellBytes.
  const std::string tail_of_record = "12 08 FF FF FF FF 13 08 FF FF FF 7F 14 0A 01 01 01 01 01";
  EXPECT_NE(Hex(bytes).find(tail_of_record), std::string::npos);
}

TEST_F(MagicbakeTest, SubtypeWordsTextAndValue) {
  // "Heal" is not a subtype word, because only "Healing" is, so its value is 0x7FFFFFFF even
  // though its text is kept as "heal".
  const std::pair<const char*, int32_t> cases[] = {
      {"Fire", 0},         {"LIGHTNING", 1},   {"acid", 2},    {"Illusion", 3},
      {"Divination", 4},   {"Enchantments", 5}, {"Healing", 6}, {"Domination", 7},
      {"Heal", 0x7FFFFFFF},
  };
  std::vector<std::vector<std::string>> rows = {{"Name", "Subtype"}};
  std::string expected;
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string name = "S" + std::to_string(i);
    rows.push_back({name, cases[i].first});
    std::string lowered = cases[i].first;
    // The char goes through unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    expected += SpellBytes({.name = name, .subtype_name = lowered, .subtype = cases[i].second});
  }
  Write("SpellPrototypes.txt", Table(rows));
  ASSERT_EQ(Bake().exit_status, 0);
  EXPECT_EQ(Hex(Output()), Hex(Database({.spells = expected})));
}

TEST_F(MagicbakeTest, CodeOverFourCharactersEndsTheRunWithNothingWritten) {
  const std::string modifiers_ok = Table({{"Name", "Code"}, {"Burning", "FIRE"}});
  struct Case {
    const char* what;
    std::string modifiers;
    std::string spells;
    std::string out;
  };
  // The dots count rows up to and including the failing one. A code in a built-in list is checked
  // while its spell row is read, so the second spell row ends the run after two dots.
  const Case cases[] = {
      {"modifier code", Table({{"Name", "Code"}, {"Burning", "FIRE"}, {"Burnings", "FIRES"}}),
       Table({{"Name"}, {"Mend"}}), std::string("Building modifiers list:..") + kLongCode},
      {"built-in code", modifiers_ok,
       Table({{"Name", "Built-in Mods"}, {"Mend", "HEAL"}, {"Blaze", "FIRE, BLAZE"}}),
       std::string("Building modifiers list:.\nBuilding spells list:..") + kLongCode},
      {"special code", modifiers_ok, Table({{"Name", "Special Mods"}, {"Ward", "WARDS"}}),
       std::string("Building modifiers list:.\nBuilding spells list:.") + kLongCode},
  };
  for (const Case& c : cases) {
    Write("SpellModifiers.txt", c.modifiers);
    Write("SpellPrototypes.txt", c.spells);
    // The complex-spell table is never reached, since no "building complex spells list" line
    // appears, but it is written so that its presence in the folder is checked too.
    Write("S_Spells.txt", Table({kComplexHeader, {"Mend"}}));
    RunResult run = Bake();
    EXPECT_EQ(run.exit_status, 255) << c.what;
    EXPECT_EQ(run.out, c.out) << c.what;
    // The folder is shared across the cases and nothing is ever written into it, so "out" must
    // stay empty after each case in turn.
    EXPECT_EQ(testsupport::ListDir(dir_.File("out")), std::vector<std::string>{}) << c.what;
    // No temporary file stays; the registry file of the table being read
    // stays, as after every run.
    EXPECT_EQ(testsupport::ListDir(dir_.path()),
              (std::vector<std::string>{"S_Spells.txt", "SpellModifiers.txt",
                                        "SpellPrototypes.txt", "out", "tempreg.reg"}))
        << c.what;
  }
}

TEST_F(MagicbakeTest, ComplexSpellsWithCrLfAndLf) {
  const std::vector<std::vector<std::string>> rows = {
      kComplexHeader,
      {"Fireball", "Fireball, Flame Wall,, Blaze ", " RANG ,AREA", "12", "1", "1"},
      {"Mend", "Mend", "", "7.5", "", "", "1", "", "yes"},
  };
  // The pieces of a list are trimmed and empty ones dropped. Power stays text ("12"). Shop 1 and
  // Shop 2 each at 1 give 1 + 2 = 3.
  const Complex fireball{"Fireball", {"Fireball", "Flame Wall", "Blaze"}, {"RANG", "AREA"}, "12",
                         3};
  // The Shop 3 cell gives 4. The "yes" in Shop 5 adds nothing, as Shop 5 adds nothing on the Iron
  // Skin row too.
  const Complex mend{"Mend", {"Mend"}, {}, "7.5", 4};
  const std::string two = Database({.spell_complexes = ComplexBytes(fireball) + ComplexBytes(mend)});
  struct Case {
    const char* what;
    std::string text;
  };
  const std::string lf = Table(rows);
  // Every line-ending variant below must give the same bytes and the same output as the plain LF
  // table.
  const std::string crlf = Table(rows, "\r\n");
  const Case cases[] = {
      {"LF", lf},
      {"CR LF", crlf},
      {"CR LF, no break at the end", crlf.substr(0, crlf.size() - 2)},
      {"LF, no break at the end", lf.substr(0, lf.size() - 1)},
      {"blank lines inside and after", Table({rows[0], {}, rows[1], {}, {}, rows[2], {}}, "\r\n")},
      {"UTF-8 mark, CR alone", "\xEF\xBB\xBF" + Table(rows, "\r")},
      // Past the first block: a zero byte in it refuses the table as not text.
      {"zero byte ends the text", lf + std::string(4096, '\n') + std::string(1, '\0') + "Lost\tLost\n"},
  };
  for (const Case& c : cases) {
    Write("S_Spells.txt", c.text);
    RunResult run = Bake();
    EXPECT_EQ(run.exit_status, 0) << c.what;
    EXPECT_EQ(run.out, std::string(kModifiersMissing) + kSpellsMissing +
                           "building complex spells list..\nSaving database.\n")
        << c.what;
    EXPECT_EQ(Hex(Output()), Hex(two)) << c.what;
  }
}

TEST_F(MagicbakeTest, ComplexSpellColumnsByExactNameAndShortRows) {
  // "prototype" is not "Prototype"; the second "Power" column wins; the short
  // row takes the defaults of the columns it lacks; quotes and spaces stay.
  Write("S_Armors.txt", Table({{"prototype", "Required", "Power", "Shop 3", "Power", "Shop 5"},
                               {"Iron Skin", "Iron Skin", "1", "1", "\"20\" ", "yes"},
                               {"Ward", "Ward"}}));
  Write("S_Weapons.txt", Table({{"Prototype", "Optional"}, {" Blade", ",, ,"}}));
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, std::string(kModifiersMissing) + kSpellsMissing +
                         "building complex spells list..\nbuilding complex spells list.\n"
                         "Saving database.\n");
  // Iron Skin takes 4 from Shop 3, and the "yes" in Shop 5 adds nothing. The Prototype of " Blade"
  // keeps its leading space, while ",, ," gives an empty Optional list.
  EXPECT_EQ(Hex(Output()),
            Hex(Database({.armor_complexes = ComplexBytes({"", {"Iron Skin"}, {}, "\"20\" ", 4}) +
                                             ComplexBytes({"", {"Ward"}, {}, "", 0}),
                          .weapon_complexes = ComplexBytes({" Blade", {}, {}, "", 0})})));
}

TEST_F(MagicbakeTest, AllTablesMissingGiveFiveEmptyLists) {
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, std::string(kModifiersMissing) + kSpellsMissing + "Saving database.\n");
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  // These are the same bytes as Database({}), written out literally so that both the helpers and
  // the builder are checked against fixed bytes.
  EXPECT_EQ(Hex(Output()), Hex(Bytes("01 14 01 00 02 00 03 00 04 00 05 00 00 00 02 0C 02 08 01 00 "
                                     "00 00")));
}

TEST_F(MagicbakeTest, HeaderOnlyTablesGiveEmptyLists) {
  Write("SpellModifiers.txt", "Name\tCode\n");
  Write("SpellPrototypes.txt", "Name\tCode\r\n");
  Write("S_Spells.txt", Table({kComplexHeader}, "\r\n"));
  // An empty file and a file of blank lines each still print the title line of their list, with no
  // dots.
  Write("S_Armors.txt", "");
  Write("S_Weapons.txt", "\n\n");
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out,
            "Building modifiers list:\nBuilding spells list:\nbuilding complex spells list\n"
            "building complex spells list\nbuilding complex spells list\nSaving database.\n");
  EXPECT_EQ(Hex(Output()), Hex(Database({})));
}

TEST_F(MagicbakeTest, ExampleTablesBakeAndReadBackToTheSameBytes) {
  for (const char* table : {"SpellModifiers.txt", "SpellPrototypes.txt", "S_Spells.txt",
                            "S_Armors.txt", "S_Weapons.txt"}) {
    Write(table, testsupport::ExampleTable("magicbake", table));
  }
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  EXPECT_EQ(run.out,
            "Building modifiers list:.............\nBuilding spells list:.............\n"
            "building complex spells list............\nbuilding complex spells list............\n"
            "building complex spells list............\nSaving database.\n");
  const std::string bytes = Output();
  // The example tables must bake and also survive the read and write round trip without a byte
  // changing.
  EXPECT_EQ(Hex(Rebuilt(bytes)), Hex(bytes));
  // The last converted table's registry file stays; the INI file does not.
  EXPECT_TRUE(testsupport::FileExists(dir_.File("tempreg.reg")));
  EXPECT_FALSE(testsupport::FileExists(dir_.File("tempreg.ini")));
  // The complex-spell tables, read after the spells, are not converted: the
  // registry left is the spell table's, whatever they hold.
  const std::string registry = ReadFile(dir_.File("tempreg.reg"));
  // The complex-spell tables are rewritten with a header only. An unchanged registry file after
  // the next run shows that they were never passed through the converter.
  for (const char* table : {"S_Spells.txt", "S_Armors.txt", "S_Weapons.txt"}) {
    Write(table, Table({kComplexHeader}));
  }
  EXPECT_EQ(Bake().exit_status, 0);
  EXPECT_EQ(Hex(ReadFile(dir_.File("tempreg.reg"))), Hex(registry));
}

TEST_F(MagicbakeTest, OutputPathSpellings) {
  // All three spellings must reach out/spells.sdb; removing the file before each run makes sure
  // the bytes compared come from that run.
  for (const std::string arg : {"out", "out/", "out\\"}) {
    std::remove(dir_.File("out/spells.sdb").c_str());
    RunResult run = Bake({arg});
    EXPECT_EQ(run.exit_status, 0) << arg;
    EXPECT_EQ(Hex(Output()), Hex(Database({}))) << arg;
  }
}

TEST_F(MagicbakeTest, HostileTablesNeverCrash) {
  // Each string is written as all five tables at once: random bytes, a zero byte, a 70000-comma
  // list with a shop number past int32, stray carriage returns and a duplicate column, and odd
  // names, a four-number light and an all-comma code list.
  const std::string tables[] = {
      testsupport::RandomTextBytes(20000, 4242),
      "Prototype\tRequired\n\0Fire\tx\n",
      "Prototype\tRequired\tShop 1\nFire\t" + std::string(70000, ',') + "a\t99999999999\n",
      "Prototype\tPrototype\r\r\n\r\n\t\t\t\r\n",
      "Name\tCode\tLight Color\tBuilt-in Mods\n[x]\t=\t1,2,3,4\t,,,,\n",
  };
  for (const std::string& table : tables) {
    for (const char* file : {"SpellModifiers.txt", "SpellPrototypes.txt", "S_Spells.txt",
                             "S_Armors.txt", "S_Weapons.txt"}) {
      Write(file, table);
    }
    // Removing the old database first lets HasOutput tell whether this run wrote one.
    std::remove(dir_.File("out/spells.sdb").c_str());
    RunResult run = Bake();
    EXPECT_FALSE(run.signaled);
    // Written whole, or not at all: a table the converter refused (1) or a
    // long code (255).
    EXPECT_TRUE(run.exit_status == 0 || run.exit_status == 1 || run.exit_status == 255)
        << run.exit_status;
    EXPECT_EQ(HasOutput(), run.exit_status == 0);
    if (run.exit_status == 0) {
      const std::string bytes = Output();
      EXPECT_EQ(Hex(Rebuilt(bytes)), Hex(bytes));
    }
  }
}

TEST_F(MagicbakeTest, LongComplexLinesAreReadWhole) {
  // A single 70000-byte piece goes well past the 4096-byte first block used in
  // ComplexSpellsWithCrLfAndLf, and it must come back whole and untrimmed.
  const std::string names = std::string(70000, 'a') + ", b";
  Write("S_Spells.txt", Table({kComplexHeader, {"Long", names, "", "", "", "", "", "", "1"}}));
  ASSERT_EQ(Bake().exit_status, 0);
  EXPECT_EQ(Hex(Output()),
            Hex(Database({.spell_complexes = ComplexBytes(
                              {"Long", {std::string(70000, 'a'), "b"}, {}, "", 16})})));
}

}  // namespace
