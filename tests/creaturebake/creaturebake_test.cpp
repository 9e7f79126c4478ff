// End-to-end: creaturebake and the converter run on fixture tables in a
// temporary directory; the database bytes, console text and exit status are
// compared exactly. Expected records are encoded here, field by field, with
// testsupport's chunk helpers, apart from the builder's declarations.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "buildlib/builder_frame.h"
#include "buildlib/record_archive.h"
#include "creaturebake/unit_database.h"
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
using Texts = std::vector<std::string>;

// Every expected database ends with these bytes after the main chunk; Database appends them.
const std::string kTail = testsupport::DatabaseTail();

// --- independent encoders ----------------------------------------------------

std::string FloatBytes(float value) { return FloatChunk(0, value).substr(2); }

// All values go into one chunk back to back, with no header for each. FloatBytes gets a value's
// four bytes by dropping the two header bytes that FloatChunk puts before them.
template <size_t N>
std::string FloatsChunk(uint8_t id, const std::array<float, N>& values) {
  std::string bytes;
  for (float f : values) bytes += FloatBytes(f);
  return Chunk(id, bytes);
}

// Each text becomes a chunk with id 1 inside the list chunk; an empty list gives a list chunk with
// no data.
std::string TextListChunk(uint8_t id, const Texts& texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += TextChunk(1, text);
  return Chunk(id, bytes);
}

using Seven = std::array<float, 7>;

// Percent cells of the converted tables: the single-precision product.
float Pct(float percent) { return percent * 0.01f; }
// Percent cells of the hit location table: atof's double times 0.01, rounded once.
float HitPct(double percent) { return static_cast<float>(percent * 0.01); }

// Expected hit location type. A row group holding only a name gives all these defaults apart from
// name and kind.
struct HitType {
  std::string name{};
  Seven fractions{};
  Seven values{};
  int32_t marks = 0;
  // Kind comes from the lower-cased name matched whole: skull 0, torso 1, arm 2 and leg 3 in these
  // tests. Other names, such as left arm, keep 4.
  int32_t kind = 4;
};

// Fields 0 to 4 in declaration order inside an element chunk with id 1; each seven-float array is
// one 28-byte chunk, as the 82-byte record test spells out.
std::string HitTypeBytes(const HitType& h) {
  return Chunk(1, TextChunk(0, h.name) + FloatsChunk(1, h.fractions) + FloatsChunk(2, h.values) +
                      IntChunk(3, h.marks) + IntChunk(4, h.kind));
}

// Defaults of a body part whose cells are empty; vitality is a percent cell, so its default equals
// -1 scaled as a percent.
struct BodyPart {
  std::string kind = "none";
  float weight = -1.0f;
  float vitality = -0.01f;
};

// Expected race record with the values an empty row gives. Most empty number cells give -1, and
// scaled fields hold -1 after their scaling, so percents are -0.01 and speeds -0.13333334.
struct RaceRecord {
  std::string name = "none";
  // TypeID names: Human in any letter case gives 50 and Animal gives 52. Monster, any other name
  // or an empty cell gives 51.
  int32_t kind = 51;
  float regenerate_health = -0.01f;
  float regenerate_mana = -0.01f;
  int32_t language = 0;
  int32_t locomotion = 0;
  float vision_arc = -1.0f;
  // Speed cells are scaled by the factor that turns 15 into 2.0, so the empty -1 becomes
  // -0.13333334.
  std::array<float, 4> speeds = {-0.13333334f, -0.13333334f, -0.13333334f, -0.13333334f};
  float attack_distance = -1.0f;
  int32_t ai_stay = -1;
  int32_t ai_lie = -1;
  Seven attack{};
  std::array<BodyPart, 6> parts{};
  std::string mask = "none";
  Texts primary{};
  Texts secondary{};
  // Model shift is stored negated: 0.25 gives -0.25 and -2 gives 2. An empty or zero cell gives
  // negative zero, which the byte comparison tells apart from 0.
  float model_shift = -0.0f;
  std::string sfx_path{};
  // Sixteen step sounds, each "steps" unless a "Sounds data Steps ..." column sets it; lava is
  // index 13.
  Texts steps = Texts(16, "steps");
  std::array<float, 6> animation = {1, 1, 1, 1, 1, 1};
  int32_t idle = 100;
  int32_t attack_sound = 100;
  Seven defence{};
  int32_t blood = 0;
  int32_t cast = 1;
  // The footprint cell minus one: 1 gives 0 and 3 gives 2; an empty cell gives -1.
  int32_t footprint = -1;
  int32_t legs = 0;
  std::string skin = "Leather";
  // Stored as one byte; a nonzero cell such as 7 gives 1.
  uint8_t first_step_right = 0;
  float head_height = 0.9f;
  // Mouth point and rect are each taken only from a cell with exactly two numbers; one or three
  // numbers leave these defaults.
  std::array<int32_t, 4> mouth = {56, 156, 32, 16};  // point, rect
};

// Fields 0 to 11, then the six body parts as chunks 12 to 17, then fields 30 to 50; ids 18 to 29
// are not used.
std::string RaceBytes(const RaceRecord& r) {
  std::string b = TextChunk(0, r.name) + IntChunk(1, r.kind) + FloatChunk(2, r.regenerate_health) +
                  FloatChunk(3, r.regenerate_mana) + IntChunk(4, r.language) +
                  IntChunk(5, r.locomotion) + FloatChunk(6, r.vision_arc) +
                  FloatsChunk(7, r.speeds) + FloatChunk(8, r.attack_distance) +
                  IntChunk(9, r.ai_stay) + IntChunk(10, r.ai_lie) + FloatsChunk(11, r.attack);
  for (size_t i = 0; i < r.parts.size(); ++i) {
    const BodyPart& p = r.parts[i];
    // Field 1 of every body part is a constant 0.
    b += Chunk(static_cast<uint8_t>(12 + i), TextChunk(0, p.kind) + IntChunk(1, 0) +
                                                 FloatChunk(2, p.weight) +
                                                 FloatChunk(3, p.vitality));
  }
  b += TextChunk(30, r.mask) + TextListChunk(31, r.primary) + TextListChunk(32, r.secondary) +
       FloatChunk(33, r.model_shift) + TextChunk(34, r.sfx_path) + TextListChunk(35, r.steps) +
       FloatsChunk(36, r.animation) + IntChunk(37, r.idle) + IntChunk(38, r.attack_sound) +
       FloatsChunk(39, r.defence) + IntChunk(40, r.blood) + IntChunk(41, r.cast) +
       IntChunk(42, r.footprint) + IntChunk(43, r.legs) + TextChunk(44, r.skin) +
       Chunk(45, std::string(1, static_cast<char>(r.first_step_right))) +
       FloatChunk(46, r.head_height);
  // The mouth point and rect go out as four separate int chunks, 47 to 50, not as one array chunk.
  for (int i = 0; i < 4; ++i) b += IntChunk(static_cast<uint8_t>(47 + i), r.mouth[i]);
  return Chunk(1, b);
}

// Loot fields default to -1 except the mask; a row that sets only probability and mask leaves min
// and max at -1.
struct Loot {
  float probability = -1.0f;
  int32_t mask = 0;
  float min = -1.0f;
  float max = -1.0f;
};

std::string LootBytes(uint8_t id, const Loot& l) {
  return Chunk(id, FloatChunk(0, l.probability) + IntChunk(1, l.mask) + FloatChunk(2, l.min) +
                       FloatChunk(3, l.max));
}

// Expected unit prototype with the values an empty row gives.
struct Unit {
  std::string name = "none";
  std::string base_race = "none";
  int32_t skin_index = 0;
  int32_t hair = 2;
  std::array<float, 3> complection = {0.5f, 0.5f, 0.5f};
  std::string sfx_path{};
  float health = -1, mana = -1, absorbtion = -1, actions = -1, move = -1, attack_range = -1;
  float to_hit = -1, parry = -1, weapon_weight = -1;
  int32_t weapon_type = 8;
  // Damage range is max minus min with empty cells read as -1, so it is 0 when both cells are
  // empty.
  float damage_min = -1, damage_range = 0;
  std::array<float, 4> skills = {-1, -1, -1, -1};  // general, steal, tame, peripheral
  std::array<float, 6> senses = {-1, -1, -1, -1, -1, -1};
  std::array<float, 6> detections = {-0.01f, -0.01f, -0.01f, -0.01f, -0.01f, -0.01f};
  Loot common{}, rare{};
  Texts items{};
  std::array<float, 3> other_skills = {-1, -1, -1};
  Texts spells{}, wears{};
  std::string weapon{};
  float info_window_scale = 1, altitude = 0, to_hit_random = 5, camera_distance = 0;
  float camera_height = 0.7f;
  int32_t real_weapon_type = 8;
  float detonation = 0;
  int32_t base_level = 0;
  std::string second_weapon{};
  float experience = 0;
};

// Field 2 is a constant 0. Complection and the four skills go out as separate float chunks, while
// senses and detections are one array chunk each.
std::string UnitBytes(const Unit& u) {
  std::string b = TextChunk(0, u.name) + TextChunk(1, u.base_race) + IntChunk(2, 0) +
                  IntChunk(3, u.skin_index) + IntChunk(4, u.hair);
  for (int i = 0; i < 3; ++i) b += FloatChunk(static_cast<uint8_t>(5 + i), u.complection[i]);
  b += TextChunk(8, u.sfx_path) + FloatChunk(9, u.health) + FloatChunk(10, u.mana) +
       FloatChunk(11, u.absorbtion) + FloatChunk(12, u.actions) + FloatChunk(13, u.move) +
       FloatChunk(14, u.attack_range) + FloatChunk(15, u.to_hit) + FloatChunk(16, u.parry) +
       FloatChunk(17, u.weapon_weight) + IntChunk(18, u.weapon_type) +
       FloatChunk(19, u.damage_min) + FloatChunk(20, u.damage_range);
  for (int i = 0; i < 4; ++i) b += FloatChunk(static_cast<uint8_t>(21 + i), u.skills[i]);
  b += FloatsChunk(25, u.senses) + FloatsChunk(26, u.detections) + LootBytes(27, u.common) +
       LootBytes(28, u.rare) + TextListChunk(29, u.items) + FloatsChunk(30, u.other_skills) +
       TextListChunk(31, u.spells) + TextListChunk(32, u.wears) + TextChunk(33, u.weapon) +
       FloatChunk(34, u.info_window_scale) + FloatChunk(35, u.altitude) +
       FloatChunk(36, u.to_hit_random) + FloatChunk(37, u.camera_distance) +
       FloatChunk(38, u.camera_height) + IntChunk(39, u.real_weapon_type) +
       FloatChunk(40, u.detonation) + IntChunk(41, u.base_level) + TextChunk(42, u.second_weapon) +
       FloatChunk(43, u.experience);
  return Chunk(1, b);
}

// Expected NPC prototype; strength, dexterity and intelligence default to 10, and the rest to zero
// or empty.
struct Npc {
  std::string name{};
  int32_t cps = 0;
  float experience = 0, strength = 10, dexterity = 10, intelligence = 10;
  // Skill cells are stored as one byte each, so these strings hold raw bytes, not text.
  std::string three_skills = std::string(3, '\0');  // science, stealing, tame
  std::string eight_skills = std::string(8, '\0');  // melee ... awareness
  Texts perks{}, weapons{}, quest_items{}, spells{};
  float exp_to_distribute = 0;
  int32_t money = 0;
  uint8_t use_voice = 0;
};

// Fields 0 to 14 in order; the two skill strings and the voice flag are raw byte chunks rather
// than text chunks.
std::string NpcBytes(const Npc& n) {
  return Chunk(1, TextChunk(0, n.name) + IntChunk(1, n.cps) + FloatChunk(2, n.experience) +
                      FloatChunk(3, n.strength) + FloatChunk(4, n.dexterity) +
                      FloatChunk(5, n.intelligence) + Chunk(6, n.three_skills) +
                      Chunk(7, n.eight_skills) + TextListChunk(8, n.perks) +
                      TextListChunk(9, n.weapons) + TextListChunk(10, n.quest_items) +
                      TextListChunk(11, n.spells) + FloatChunk(12, n.exp_to_distribute) +
                      IntChunk(13, n.money) +
                      Chunk(14, std::string(1, static_cast<char>(n.use_voice))));
}

// The database with the given element chunks in lists 1 to 4.
std::string Database(const std::string& hit_types, const std::string& races,
                     const std::string& units, const std::string& npcs) {
  // Main chunk id 1 holds list chunks 1 to 4 in that order, each empty when its argument is, and
  // the tail follows. The program prints the NPC list first, but the file keeps this order.
  return Chunk(1, Chunk(1, hit_types) + Chunk(2, races) + Chunk(3, units) + Chunk(4, npcs)) + kTail;
}

// --- fixture tables ----------------------------------------------------------

std::string Line(const Texts& cells) {
  std::string line;
  // Cells are joined by tabs with no trailing tab, and every line ends with a newline.
  for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
  return line + "\n";
}

// A two-row header table whose columns are each a group of one column, so
// each column is keyed by its whole name; the first column is "Name".
std::string TwoRowTable(const Texts& columns, const std::vector<Texts>& rows) {
  Texts header = {"Name"};
  header.insert(header.end(), columns.begin(), columns.end());
  // The second header row has one empty cell per column.
  std::string table = Line(header) + Line(Texts(header.size(), ""));
  for (const Texts& row : rows) table += Line(row);
  return table;
}

// The database read back through the record declarations and written again.
std::string Rewritten(const std::string& bytes) {
  // Reads the bytes into a fresh UnitDatabase through the same SerializeRecord declarations the
  // writer uses, then writes that database again at version 1.
  creaturebake::UnitDatabase database;
  container::ReadDatabase(
      bytes, [&](buildlib::ChunkArchive& a) { buildlib::SerializeRecord(a, database); });
  return container::DatabaseBytes(
      1, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, database); });
}

const char kHitHeader[] =
    "Name\tPhysical\t\t\tElemental\t\t\tOther\n"
    "\tPiercing\tSlashing\tBludgeoning\tTermal\tChemic\tElectric\t\n";

class CreaturebakeTest : public ::testing::Test {
 protected:
  // Runs the built program with dir_ as its working directory, so tables and the output path are
  // found relative to it; the output directory is made first.
  RunResult Bake(const std::vector<std::string>& args = {"out"}) {
    testsupport::MakeDirectory(dir_.File("out"));
    return testsupport::Run(testsupport::ProgramPath("creaturebake"), args, dir_.path());
  }
  void Table(const std::string& name, const std::string& text) { WriteFile(dir_.File(name), text); }
  std::string Output() { return ReadFile(dir_.File("out/units.udb")); }

  // Every database a test writes reads back and rewrites byte for byte.
  void TearDown() override {
    // Tests whose run writes no database skip the check.
    if (!testsupport::FileExists(dir_.File("out/units.udb"))) return;
    EXPECT_EQ(Hex(Rewritten(Output())), Hex(Output()));
  }

  TempDir dir_;
};

// --- the program ---------------------------------------------------------------

TEST_F(CreaturebakeTest, AllTablesMissingWriteFourEmptyLists) {
  // A missing table is not an error: its list stays empty and the run still succeeds.
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out,
            "Building NPC prototypes list:Can't open file \"NPCs.txt\".\n"
            "Building unit prototypes list:Can't open file \"MonstersPrototypes.txt\".\n"
            "Building races list:Can't open file \"RaceModels.txt\".\n"
            "Building hit location types list:Can't open file \"HitLocations.txt\".\n"
            "Saving database.\n");
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  // Four empty list chunks inside the main chunk, then the tail.
  EXPECT_EQ(Hex(Output()),
            Hex(Bytes("01 10 01 00 02 00 03 00 04 00 00 00 02 0C 02 08 01 00 00 00")));
}

TEST_F(CreaturebakeTest, TitlesDotsAndRowsWithOnlyANameTakeEveryDefault) {
  // The NPC table has one header row, so both names are records; the other tables take a second
  // header row, here empty.
  Table("NPCs.txt", "Name\nAnna\nBert\n");
  Table("MonstersPrototypes.txt", "Name\n\nWolf\nBear\nRat\n");
  Table("RaceModels.txt", "Name\n\nHuman\n");
  // A skull group of a name row and two empty rows, then a torso group cut short by the end of the
  // file; both still become records.
  Table("HitLocations.txt", std::string(kHitHeader) + "Skull\n\n\nTorso\n");
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  // One dot for each row read, or for each row group in the hit location table.
  EXPECT_EQ(run.out,
            "Building NPC prototypes list:..\n"
            "Building unit prototypes list:...\n"
            "Building races list:.\n"
            "Building hit location types list:..\n"
            "Saving database.\n");
  EXPECT_EQ(testsupport::WithoutWarnings(run.err), "");
  EXPECT_EQ(
      Hex(Output()),
      Hex(Database(
          HitTypeBytes({.name = "skull", .kind = 0}) + HitTypeBytes({.name = "torso", .kind = 1}),
          RaceBytes({.name = "Human"}),
          UnitBytes({.name = "Wolf"}) + UnitBytes({.name = "Bear"}) + UnitBytes({.name = "Rat"}),
          NpcBytes({.name = "Anna"}) + NpcBytes({.name = "Bert"}))));
}

TEST_F(CreaturebakeTest, HeaderOnlyTablesGiveEmptyListsAndALineBreakAtOnce) {
  // Tables with header rows only give empty lists, and each console line ends with no dots.
  Table("NPCs.txt", "Name\tCPs\n");
  Table("MonstersPrototypes.txt", "Name\tBase\n\tRace\n");
  Table("RaceModels.txt", "Name\tTypeID\n\t\n");
  Table("HitLocations.txt", kHitHeader);
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out,
            "Building NPC prototypes list:\nBuilding unit prototypes list:\n"
            "Building races list:\nBuilding hit location types list:\nSaving database.\n");
  EXPECT_EQ(Hex(Output()), Hex(Database("", "", "", "")));
}

TEST_F(CreaturebakeTest, OutputPathWithOrWithoutTrailingSeparator) {
  Table("NPCs.txt", "Name\nAnna\n");
  const std::string expected = Hex(Database("", "", "", NpcBytes({.name = "Anna"})));
  // A trailing slash or backslash on the output directory name gives the same file.
  for (const std::string arg : {"out", "out/", "out\\"}) {
    // The earlier pass's file is removed, so each pass checks a new write.
    std::remove(dir_.File("out/units.udb").c_str());
    EXPECT_EQ(Bake({arg}).exit_status, 0) << arg;
    EXPECT_EQ(Hex(Output()), expected) << arg;
  }
}

TEST_F(CreaturebakeTest, UnreadableTablesAreReportedAndNoDatabaseIsWritten) {
  // The hit location table is read line by line, the NPC table converted:
  // both count, the run reports all tables and then writes nothing.
  testsupport::MakeDirectory(dir_.File("HitLocations.txt"));
  // The explicit length keeps the embedded zero bytes; FF FE at the start is the UTF-16
  // little-endian byte order mark.
  Table("NPCs.txt", std::string("\xFF\xFEN\0a\0m\0e\0\n\0", 12));
  Table("RaceModels.txt", "Name\n\nHuman\n");
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 1);
  // The NPC line gets no line break after the refusal, and the missing unit table only gets its
  // usual message. The directory standing in the hit location table's place shows the missing-file
  // message on the console and is also reported as an error.
  EXPECT_EQ(run.out,
            "Building NPC prototypes list:"
            "Building unit prototypes list:Can't open file \"MonstersPrototypes.txt\".\n"
            "Building races list:.\n"
            "Building hit location types list:Can't open file \"HitLocations.txt\".\n");
  EXPECT_EQ(testsupport::WithoutWarnings(run.err),
            "ERROR: The table \"NPCs.txt\" is saved as UTF-16 (\"Unicode text\"), which the "
            "builders do not read: save it from the spreadsheet as tab-separated text (\"Text "
            "(Tab delimited)\") instead.\n"
            "ERROR: Can't read the table \"HitLocations.txt\": " +
                testsupport::FailureText(testsupport::Failure::kIsDirectory) + ".\n" +
            "ERROR: No database was written: 2 tables could not be turned into records; an older "
            "database stays as it was.\n");
  // Exit status 1 and no file, so TearDown skips its rewrite check.
  EXPECT_FALSE(testsupport::FileExists(dir_.File("out/units.udb")));
}

TEST_F(CreaturebakeTest, HitLocationsWithCarriageReturnLinesReadAsThePlainTable) {
  // One skull group: piercing value 1, piercing fraction 50, and a mark in slashing.
  const std::string plain = std::string(kHitHeader) + "Skull\t1\n\t50\n\t\t1\n";
  Table("HitLocations.txt", plain);
  ASSERT_EQ(Bake().exit_status, 0);
  const std::string expected = Output();
  std::string carriage_returns = plain;
  // Every newline becomes a carriage return, so no line ends with a newline at all.
  for (char& c : carriage_returns) c = c == '\n' ? '\r' : c;
  // The UTF-8 byte order mark in front has to be skipped as well.
  Table("HitLocations.txt", "\xEF\xBB\xBF" + carriage_returns);
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  // Only the hit location line is compared; the other tables were not written and print their
  // missing-file messages before it.
  EXPECT_EQ(run.out.substr(run.out.find("Building hit")),
            "Building hit location types list:.\nSaving database.\n");
  EXPECT_EQ(Hex(Output()), Hex(expected));
}

// --- hit location types --------------------------------------------------------

TEST_F(CreaturebakeTest, ASkullWithNothingElseIsTheEightyTwoByteRecord) {
  // The name is in mixed case, and every row has a zero in its piercing cell.
  Table("HitLocations.txt", std::string(kHitHeader) + "sKuLL\t0\n\t0\n\t0\n");
  ASSERT_EQ(Bake().exit_status, 0);
  // Fifty-six hex digits: the seven zero floats of one array chunk.
  const std::string zeros28(56, '0');  // 28 zero bytes
  std::string record = Bytes("01 A0 00 0C 73 6B 75 6C 6C 00 01 38" + zeros28 + "02 38" + zeros28 +
                             "03 08 00 00 00 00 04 08 00 00 00 00");
  // A two-byte element header and 80 data bytes: the lower-cased name with its closing zero, two
  // array chunks, and the marks and kind ints, all zero.
  ASSERT_EQ(record.size(), 82u);
  EXPECT_EQ(Hex(Output()), Hex(Database(record, "", "", "")));
}

TEST_F(CreaturebakeTest, HitLocationGroupsNamesNumbersAndMarks) {
  Table("HitLocations.txt", std::string(kHitHeader) +
                                // kinds by name, any letter case; numbers as atof reads them
                                "TORSO\t1\t2\t3\t4\t12.5\t6x\tjunk\n"
                                "\t10\t20\t30\t40\t50\t60\t33.3\n"
                                "\t\t1\t\t\t1\t1.0\t01\n"
                                // a group without a name: a dot, no record, nothing carried over
                                "\t9\t9\t9\t9\t9\t9\t9\n"
                                "\t9\t9\t9\t9\t9\t9\t9\n"
                                "\t1\t1\t1\t1\t1\t1\t1\n"
                                // short rows read their missing cells as empty
                                "Left Arm\t7\n"
                                "\t\t5\n"
                                "\n"
                                "arm\n\n\t\t\t1\n"
                                "Leg\n\n\t\t\t\t\t\t1\n");
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  // Five dots, because the nameless group prints one even though it makes no record.
  EXPECT_EQ(run.out.substr(run.out.find("Building hit")),
            "Building hit location types list:.....\nSaving database.\n");
  // Percentages are atof's double times the double 0.01, then rounded once.
  HitType torso{.name = "torso",
                .fractions = {HitPct(10), HitPct(20), HitPct(30), HitPct(40), HitPct(50),
                              HitPct(60), HitPct(33.3)},
                .values = {1, 2, 3, 4, 12.5f, 6, 0},
                .marks = 1 | 4,  // slashing and chemic; "1.0" and "01" mark nothing
                .kind = 1};
  // Value 7 in piercing and a fraction of 5 in slashing. The kind stays 4 because left arm is not
  // matched as arm.
  HitType left_arm{.name = "left arm", .values = {7, 0, 0, 0, 0, 0, 0}};
  left_arm.fractions[1] = HitPct(5);
  // Marked in bludgeoning only, so marks is that column's index, 2; leg likewise gets electric's
  // index, 5.
  HitType arm{.name = "arm", .marks = 2, .kind = 2};
  HitType leg{.name = "leg", .marks = 5, .kind = 3};
  // HitPct rounds the double product once, while Pct multiplies in float. For 33.3 the two results
  // differ, so this case shows which rule the builder keeps.
  EXPECT_NE(HitPct(33.3), Pct(33.3f));  // the case that tells the two apart
  EXPECT_EQ(Hex(Output()), Hex(Database(HitTypeBytes(torso) + HitTypeBytes(left_arm) +
                                            HitTypeBytes(arm) + HitTypeBytes(leg),
                                        "", "", "")));
}

TEST_F(CreaturebakeTest, HitLocationColumnsAreMatchedExactlyAndOthersSkipped) {
  // No "Other" column; "Physical piercing" is not "Physical Piercing"; an
  // unknown group is skipped; a damage column in the name's place is not read.
  Table("HitLocations.txt",
        "Elemental\t\tPhysical\t\tExtra\tElemental\t\n"
        "Chemic\tChemic\tpiercing\tSlashing\tStuff\tTermal\tJunk\n"
        "Skull\t1\t2\t3\t4\t5\t6\n"
        "\t10\t20\t30\t40\t50\t60\n"
        "\t1\t1\t1\t1\t1\t1\n");
  // Only three columns map to damage fields: Elemental Chemic, Physical Slashing and Elemental
  // Termal, at indices 4, 1 and 3.
  ASSERT_EQ(Bake().exit_status, 0);
  // Each of those columns takes the value, fraction and mark at its own cell position: chemic gets
  // 1, 10 and a mark; slashing 3, 30 and a mark; termal 5, 50 and a mark. Marks is the OR of their
  // indices, 4 | 1 | 3.
  HitType skull{.name = "skull",
                .fractions = {0, HitPct(30), 0, HitPct(50), HitPct(10), 0, 0},
                .values = {0, 3, 0, 5, 1, 0, 0},
                .marks = 4 | 1 | 3,
                .kind = 0};
  EXPECT_EQ(Hex(Output()), Hex(Database(HitTypeBytes(skull), "", "", "")));
}

TEST_F(CreaturebakeTest, HitLocationTableEndsAtThreeEmptyLinesAndHasNoLimitOf100) {
  std::string table = kHitHeader;
  std::string expected;
  // 150 groups, each a name row with its number in the piercing cell, followed by two empty rows.
  for (int i = 0; i < 150; ++i) {
    table += "Part" + std::to_string(i) + "\t" + std::to_string(i) + "\n\n\n";
    expected += HitTypeBytes(
        {.name = "part" + std::to_string(i), .values = {static_cast<float>(i), 0, 0, 0, 0, 0, 0}});
  }
  // Three more empty lines end the table, so the group after them is never read.
  table += "\n\n\nAfter The Gap\t1\n\n\n";
  Table("HitLocations.txt", table);
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out.substr(run.out.find("Building hit")),
            "Building hit location types list:" + std::string(150, '.') + "\nSaving database.\n");
  EXPECT_EQ(Hex(Output()), Hex(Database(expected, "", "", "")));
}

// --- races ---------------------------------------------------------------------

TEST_F(CreaturebakeTest, RaceKindsScalingsFallbacksAndStepSounds) {
  // Each column is keyed by its whole name, since TwoRowTable leaves the second header row empty.
  const Texts columns = {"TypeID",
                         "Regenerate Health",
                         "Speed Run",
                         "Graphics data Footprint Type",
                         "Graphics data Model Shift",
                         "Graphics data First Step Right",
                         "Graphics data Mouth Point",
                         "Graphics data Mouth Rect",
                         "HL: Torso Type",
                         "Sounds data Steps lava"};
  Table("RaceModels.txt",
        TwoRowTable(columns, {
                                 {"A", "Human", "50", "15", "1", "0.25", "7", "10, 20", "1, 2",
                                  "Torso", "Hiss"},
                                 {"B", "HUMAN", "", "", "", "0", "0", "7", "1, 2, 3", "", ""},
                                 {"C", "human", "", "", "", "", "", "1,2,3", ""},
                                 {"D", "Animal", "", "", "3", "-2"},
                                 {"E", "Monster"},
                                 {"F", "Elf"},
                                 // one lower than the lowest integer wraps to the highest
                                 {"G", "", "", "", "-2147483648"},
                             }));
  ASSERT_EQ(Bake().exit_status, 0);
  // Regenerate health 50 is a percent, so it becomes 0.5, and speed run 15 becomes 2.0. Mouth
  // point 10, 20 and rect 1, 2 fill all four mouth values.
  RaceRecord a{.name = "A",
               .kind = 50,
               .regenerate_health = 0.5f,
               .footprint = 0,
               .first_step_right = 1,
               .mouth = {10, 20, 1, 2}};
  a.speeds[0] = 2.0f;
  a.model_shift = -0.25f;
  // The torso type is lower-cased into body part 1.
  a.parts[1].kind = "torso";
  a.steps[13] = "Hiss";
  // HUMAN in capitals still gives 50. The single number 7 and the three numbers 1, 2, 3 leave the
  // mouth at its default, and the zero shift is stored as negative zero.
  RaceRecord b{.name = "B", .kind = 50, .model_shift = -0.0f};
  RaceRecord c{.name = "C", .kind = 50};
  // Animal gives 52; footprint 3 becomes 2, and model shift -2 becomes 2.
  RaceRecord d{.name = "D", .kind = 52, .model_shift = 2.0f, .footprint = 2};
  // Monster and the unknown Elf both keep 51.
  RaceRecord e{.name = "E"};
  RaceRecord f{.name = "F"};
  // Footprint is the cell minus one, so the lowest integer gives the highest.
  RaceRecord g{.name = "G", .footprint = 2147483647};
  // Negative zero has only the sign bit set, so its bytes differ from those of 0.
  EXPECT_EQ(Hex(FloatBytes(b.model_shift)), "00 00 00 80");
  EXPECT_EQ(Hex(Output()), Hex(Database("",
                                        RaceBytes(a) + RaceBytes(b) + RaceBytes(c) + RaceBytes(d) +
                                            RaceBytes(e) + RaceBytes(f) + RaceBytes(g),
                                        "", "")));
}

TEST_F(CreaturebakeTest, RaceGroupsBodyPartsAndTheirColumns) {
  // Real two-row groups: keys are "<group> <column>".
  Table("RaceModels.txt",
        "Name\tAttack\t\tDefence\t\tHL: Left Leg\t\t\tAnimation Speed\t\tGraphics data\t\t\n"
        "\tDistance\tChemic\tPiercing\tGeneral\tType\tWeight\tVitality\tCast\tSpecial\t"
        "Primary textures\tNative Skin Type\tMouth Point\n"
        "Ogre\t2.5\t40\t10\t-20\tThick LEG\t30\t150\t0.9\t0.5\tOgre_Skin, ogre_face\tHide\t"
        "12, 34\n");
  ASSERT_EQ(Bake().exit_status, 0);
  // Attack distance stays a plain number, the primary textures and the skin name keep their letter
  // case, and the mouth point fills only the first two mouth values.
  RaceRecord ogre{.name = "Ogre",
                  .attack_distance = 2.5f,
                  .primary = {"Ogre_Skin", "ogre_face"},
                  .skin = "Hide",
                  .mouth = {12, 34, 32, 16}};
  // Damage columns follow the hit location order, piercing 0 to general 6, and their percent cells
  // are scaled by 0.01 in float.
  ogre.attack[4] = Pct(40);
  ogre.defence[0] = Pct(10);
  ogre.defence[6] = Pct(-20);
  // HL: Left Leg is body part 5; its type is lower-cased, its weight kept as written and its
  // vitality scaled as a percent.
  ogre.parts[5] = {"thick leg", 30.0f, Pct(150)};
  // Animation Speed Cast is index 1 and Special is index 5.
  ogre.animation[1] = 0.9f;
  ogre.animation[5] = 0.5f;
  EXPECT_EQ(Hex(Output()), Hex(Database("", RaceBytes(ogre), "", "")));
}

// --- unit prototypes -----------------------------------------------------------

TEST_F(CreaturebakeTest, UnitWeaponTypeCodes) {
  struct Case {
    const char* attack;
    const char* real;
    int32_t attack_code;
    int32_t real_code;
  };
  // Letter case is ignored. The attack column gives 8 for any hands name, staff or empty cell. The
  // real column gives 8 plus N for handsN with N from 1 to 7, and 8 for hands8, a blank or an
  // empty cell.
  const Case cases[] = {
      {"Knife", "hands3", 2, 11}, {"hands3", "HANDS7", 8, 15},  {"", "", 8, 8},
      {"Sword", "axe", 0, 1},     {"dagger", "Spear", 2, 3},    {"pike", "Hammer", 3, 4},
      {"BLUDGEON", "bow", 4, 5},  {"Crossbow", "magic", 6, 16}, {"hands", "hands1", 8, 9},
      {"staff", "hands8", 8, 8},  {"hands 1", " ", 8, 8},
  };
  std::vector<Texts> rows;
  std::string expected;
  for (const Case& c : cases) {
    // Names U0, U1 and so on keep the rows and the expected records in the same order.
    std::string name = std::string("U") + std::to_string(rows.size());
    rows.push_back({name, c.attack, c.real});
    expected +=
        UnitBytes({.name = name, .weapon_type = c.attack_code, .real_weapon_type = c.real_code});
  }
  Table("MonstersPrototypes.txt",
        TwoRowTable({"Attack Weapon Type", "Attack Real Weapon Type"}, rows));
  ASSERT_EQ(Bake().exit_status, 0);
  EXPECT_EQ(Hex(Output()), Hex(Database("", "", expected, "")));
}

TEST_F(CreaturebakeTest, UnitNumbersListsAndLetterCase) {
  const Texts columns = {"Base Race",
                         "Stats Damage Min",
                         "Stats Damage Max",
                         "Graphics Data Complection",
                         "Detections Smell",
                         "Equipment Weapon",
                         "Items",
                         "Equipment Wears",
                         "Spells"};
  Table("MonstersPrototypes.txt",
        TwoRowTable(columns,
                    {
                        {"A", "Wolf", "2", "5", "0.2, 0.4, 0.6", "40", "Long Sword, SHIELD, Third",
                         "Fang, BONE", "Cap, HOOD", "Fire Arrow, MIST"},
                        {"B", "", "2", "", "1, 2", "", "Club"},
                        {"C", "", "", "5", "1, 2, 3, 4"},
                    }));
  ASSERT_EQ(Bake().exit_status, 0);
  // Of the three weapons only the first two are kept, as weapon and second weapon, lower-cased
  // like items and wears; spells keep their letter case.
  Unit a{.name = "A",
         .base_race = "Wolf",
         .complection = {0.2f, 0.4f, 0.6f},
         .damage_min = 2,
         .damage_range = 3,
         .items = {"fang", "bone"},
         .spells = {"Fire Arrow", "MIST"},
         .wears = {"cap", "hood"},
         .weapon = "long sword",
         .second_weapon = "shield"};
  // Detections Smell is index 4, scaled as a percent.
  a.detections[4] = Pct(40);
  // B and C show damage range as max minus min with an empty cell read as -1: -1 - 2 = -3 for B
  // and 5 - (-1) = 6 for C. Their complections of two and four numbers leave the 0.5 defaults.
  Unit b{.name = "B", .damage_min = 2, .damage_range = -3, .weapon = "club"};
  Unit c{.name = "C", .damage_range = 6};
  EXPECT_EQ(Hex(Output()), Hex(Database("", "", UnitBytes(a) + UnitBytes(b) + UnitBytes(c), "")));
}

TEST_F(CreaturebakeTest, UnitGroupsAndLootRules) {
  // One row under real two-row groups; keys are the group name followed by the column name.
  Table("MonstersPrototypes.txt",
        "Name\tBase\t\tCommon loot\t\t\t\tRare loot\t\tSenses\t\tSkills\t\tTuning\t\n"
        "\tRace\tLevel\tProbability\tMask\tMin\tMax\tProbability\tMask\tSight\tTracking\t"
        "Steal\tAstral\tTo hit Random\tMove\n"
        "Bandit\tHuman\t4\t0.8\t3\t5\t40\t0.1\t8\t70\t20\t40\t15\t8\t6\n");
  ASSERT_EQ(Bake().exit_status, 0);
  // Common loot takes all four cells. Rare loot gives probability and mask only, so its min and
  // max stay -1.
  Unit bandit{.name = "Bandit",
              .base_race = "Human",
              .move = 6,
              .common = {0.8f, 3, 5, 40},
              .to_hit_random = 8,
              .base_level = 4};
  bandit.rare.probability = 0.1f;
  bandit.rare.mask = 8;
  // Senses are not scaled: Sight 70 is index 0 and Tracking 20 is index 5.
  bandit.senses[0] = 70;
  bandit.senses[5] = 20;
  // Skills Steal is index 1 of skills, while Skills Astral fills index 2 of other_skills.
  bandit.skills[1] = 40;
  bandit.other_skills[2] = 15;
  EXPECT_EQ(Hex(Output()), Hex(Database("", "", UnitBytes(bandit), "")));
}

// --- NPC prototypes ------------------------------------------------------------

TEST_F(CreaturebakeTest, NpcSkillBytesFlagAndLists) {
  // A one-row header, so each column is keyed by its name alone; the Mute row sets only Use voice,
  // to 0.
  Table("NPCs.txt",
        "Name\tCPs\tExp\tStrength\tMelee\tAwareness\tScience\tTame\tSenses\tPerks\tSpells\t"
        "Exp To Distribute\tMoney\tUse voice\tQItems\tWeapons\n"
        "Captain\t5\t2500\t16\t300\t-1\t7.9\t255\t256\tHeavy Blow, parry Master\tHeal\t1800\t400"
        "\t2\tGate Orders\tLong Sword\n"
        "Mute\t\t\t\t\t\t\t\t\t\t\t\t\t0\n");
  ASSERT_EQ(Bake().exit_status, 0);
  // Skill cells become one byte each: 7.9 gives 7, 255 and -1 both give FF, and melee 300 gives
  // 2C, the low byte of 300. A Use voice of 2 is stored as 1.
  Npc captain{.name = "Captain",
              .cps = 5,
              .experience = 2500,
              .strength = 16,
              .three_skills = std::string("\x07\x00\xFF", 3),
              .eight_skills = std::string("\x2C\x00\x00\x00\x00\x00\x00\xFF", 8),
              .perks = {"Heavy Blow", "parry Master"},
              .weapons = {"Long Sword"},
              .quest_items = {"Gate Orders"},
              .spells = {"Heal"},
              .exp_to_distribute = 1800,
              .money = 400,
              .use_voice = 1};
  EXPECT_EQ(Hex(Output()),
            Hex(Database("", "", "", NpcBytes(captain) + NpcBytes({.name = "Mute"}))));
}

// --- reading back --------------------------------------------------------------

TEST_F(CreaturebakeTest, ExampleTablesBakeAndReadBack) {
  // Each of the four example tables for creaturebake is copied in, and each yields twelve records.
  for (const char* name :
       {"NPCs.txt", "MonstersPrototypes.txt", "RaceModels.txt", "HitLocations.txt"}) {
    Table(name, testsupport::ExampleTable("creaturebake", name));
  }
  RunResult run = Bake();
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out,
            "Building NPC prototypes list:............\n"
            "Building unit prototypes list:............\n"
            "Building races list:............\n"
            "Building hit location types list:............\n"
            "Saving database.\n");
  // Nested records read back into their own fields (the rewrite is checked
  // for every test's database on tear-down).
  creaturebake::UnitDatabase database;
  container::ReadDatabase(
      Output(), [&](buildlib::ChunkArchive& a) { buildlib::SerializeRecord(a, database); });
  // The counts and the few fields checked here come from the example tables.
  ASSERT_EQ(database.races.size(), 12u);
  EXPECT_EQ(database.races[0].bodyParts[0].kind, "skull");
  EXPECT_EQ(database.races[0].bodyParts[5].weight, 13.0f);
  ASSERT_EQ(database.unitPrototypes.size(), 12u);
  EXPECT_EQ(database.unitPrototypes[2].commonLoot.max, 40.0f);
  EXPECT_EQ(database.unitPrototypes[4].rareLoot.mask, 8);
}

}  // namespace
