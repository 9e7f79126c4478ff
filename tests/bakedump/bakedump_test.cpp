// End-to-end: bakedump runs on databases that the real builders make from
// the example tables, and on small databases written here byte by byte
// (sound, odd and damaged); its output, exit status and rebuilt bytes are
// compared exactly.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "bakedump/database_kinds.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::Bytes;
using testsupport::Chunk;
using testsupport::FloatChunk;
using testsupport::IntChunk;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::TextChunk;
using testsupport::WriteFile;

// The builder and the database file of each declared kind's examples.
struct Example {
  // The program that builds the examples of this kind.
  const char* program;
  // The file name that program writes, found inside its work folder.
  const char* database;
};
// EveryDeclaredKindHasExamples keeps this list in step with the kinds bakedump declares.
const Example kExamples[] = {
    {"switchbake", "levers.ldb"},
    {"magicbake", "spells.sdb"},
    {"creaturebake", "units.udb"},
    {"talentbake", "perks.pdb"},
    {"gearbake", "items.idb"},
    {"trailbake", "prints.db"},
    {"speechbake", "acks.db"},
    {"journalbake", "quests.qdb"},
};

// memcpy copies the bits without converting them, so FloatFromBits(1) is the smallest positive
// denormal, dumped below as 1e-45.
float FloatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// One element of the levers list; the fields the tests do not vary are fixed.
std::string Lever(const std::string& name, const std::array<float, 4>& places = {},
                  const std::string& description = "") {
  // The Places field: four reals, packed together.
  std::string block;
  // substr(2) drops a small chunk's two-byte header, keeping the four bytes of the real.
  for (float f : places) block += FloatChunk(0, f).substr(2);
  // Eight fields with ids 0 to 7, in the order the raw view names them: Name, Places, Place Count,
  // Scale, Switch Time, Material, Switch Sound, Lever Description.
  return Chunk(1, TextChunk(0, name) + Chunk(1, block) + IntChunk(2, 0) + FloatChunk(3, 1.0f) +
                      IntChunk(4, 10) + TextChunk(5, "Stone") + TextChunk(6, "") +
                      TextChunk(7, description));
}

std::string Levers(const std::string& elements, int32_t version = 1) {
  // The main chunk holding the list of elements, an empty object table (chunk 0), and the object
  // data chunk holding the version as field 2.
  return Chunk(1, Chunk(1, elements)) + Chunk(0, "") + Chunk(2, IntChunk(2, version));
}

class BakedumpTest : public ::testing::Test {
 protected:
  // Runs in the temporary folder, so file names given relative to it, such as dump.json, resolve
  // there.
  RunResult Dump(const std::vector<std::string>& args) {
    return testsupport::Run(testsupport::ProgramPath("bakedump"), args, dir_.path());
  }
  // Builds the examples of `program` in a folder of their own, with `replace`
  // put `with` in table `changed` (if given); the path of the database.
  std::string BuildExample(const Example& example, const std::string& folder,
                           const std::string& changed = "", const std::string& replace = "",
                           const std::string& with = "") {
    // A folder of its own for each build, so two builds of one example do not overwrite each
    // other.
    std::string work = dir_.File(folder);
    testsupport::MakeDirectory(work);
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BAKE_SOURCE_DIR) +
                                                                 "/examples/" + example.program)) {
      std::string table = ReadFile(entry.path().string());
      // Only in table `changed`, and only the first place `replace` occurs; a table without it is
      // copied as it is.
      size_t at = entry.path().filename() == changed ? table.find(replace) : std::string::npos;
      if (at != std::string::npos) table.replace(at, replace.size(), with);
      WriteFile(work + "/" + entry.path().filename().string(), table);
    }
    // The builder is given "." and runs in the work folder.
    RunResult run = testsupport::Run(testsupport::ProgramPath(example.program), {"."}, work);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    // The path where the builder is expected to have written the database.
    return work + "/" + example.database;
  }
  // Writes `bytes` to `name` in the temporary folder and gives back its full path.
  std::string File(const std::string& name, const std::string& bytes) {
    WriteFile(dir_.File(name), bytes);
    return dir_.File(name);
  }

  TempDir dir_;
};

TEST_F(BakedumpTest, EveryDeclaredKindHasExamples) {
  for (const bakedump::DatabaseKind& kind : bakedump::Kinds()) {
    // Kinds without a `make` are not declared yet and have no examples; CommandLine tests them.
    if (kind.make == nullptr) continue;
    bool found = false;
    for (const Example& example : kExamples)
      found = found || kind.file_name == std::string(example.database);
    EXPECT_TRUE(found) << kind.name << " has no entry in kExamples";
  }
}

TEST_F(BakedumpTest, ExampleDatabasesDumpAndRebuildByteForByte) {
  for (const Example& example : kExamples) {
    // Each example gets a folder named after its program.
    std::string database = BuildExample(example, example.program);
    RunResult dump = Dump({database});
    ASSERT_EQ(dump.exit_status, 0) << example.database << ": " << dump.err;
    // A database made by a builder dumps without a warning.
    EXPECT_EQ(dump.err, "");
    WriteFile(dir_.File("dump.json"), dump.out);
    // Rebuilding from the dump must give back every byte of the database.
    RunResult rebuild = Dump({"--rebuild", "dump.json", "rebuilt"});
    ASSERT_EQ(rebuild.exit_status, 0) << rebuild.err;
    // The bytes are compared in hex so that a failure shows where they differ.
    EXPECT_EQ(testsupport::Hex(ReadFile(dir_.File("rebuilt"))),
              testsupport::Hex(ReadFile(database)))
        << example.database;
    // Every chunk is declared and sound.
    RunResult raw = Dump({"--raw", database});
    // The raw view of a sound database exits 0.
    EXPECT_EQ(raw.exit_status, 0) << raw.out;
    EXPECT_EQ(raw.out.find("DAMAGED"), std::string::npos);
    EXPECT_EQ(raw.out.find("not declared"), std::string::npos);
    // The diff of a database with itself is empty.
    RunResult same = Dump({"--diff", database, dir_.File("rebuilt"), "--kind",
                           bakedump::KindOfFile(example.database)->name});
    // Equal databases give status 0 and print nothing.
    EXPECT_EQ(same.exit_status, 0) << same.out << same.err;
    EXPECT_EQ(same.out, "");
  }
}

TEST_F(BakedumpTest, EmptyDatabaseDumpsExactly) {
  RunResult run = Dump({File("levers.ldb", Levers(""))});
  EXPECT_EQ(run.exit_status, 0);
  // The empty levers list is still shown by name.
  EXPECT_EQ(run.out,
            "{\n"
            "  \"kind\": \"levers\",\n"
            "  \"version\": 1,\n"
            "  \"lists\": {\n"
            "    \"Levers\": []\n"
            "  }\n"
            "}\n");
}

TEST_F(BakedumpTest, OddTextsAndRealsKeepEveryBit) {
  // A reals block with a negative zero and two values given by their bits, which have no plain
  // decimal form.
  const std::array<float, 4> places = {0.1f, -0.0f, FloatFromBits(0x7F800000),
                                       FloatFromBits(0xFFC01234)};
  // "\xE9t\xE9" is not valid UTF-8 and is dumped as hex bytes; "caf\xC3\xA9" is valid and is
  // dumped as text.
  const std::string bytes = Levers(Lever("\xE9t\xE9", places, "caf\xC3\xA9") +
                                       Lever("x", {FloatFromBits(1), 3.4028235e38f, -1.5f, 1e-7f}),
                                   /*version=*/7);
  // The file name "odd.ldb" still tells the levers kind.
  RunResult run = Dump({File("odd.ldb", bytes)});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  for (const char* expected : {
           "\"version\": 7,",
           "\"Name\": {\"bytes\":\"E974E9\"},",
           "\"Places\": [0.1,-0.0,{\"bits\":\"7F800000\"},{\"bits\":\"FFC01234\"}]",
           "\"Lever Description\": \"caf\xC3\xA9\"",
           "\"Places\": [1e-45,3.4028235e+38,-1.5,1e-07]",
       }) {
    // Reals without a decimal form appear as {"bits":...}, and -0.0 keeps its sign.
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }
  WriteFile(dir_.File("odd.json"), run.out);
  ASSERT_EQ(Dump({"--rebuild", "odd.json", "back.ldb"}).exit_status, 0);
  // Rebuilding gives back the exact bytes, so no text or real lost a bit on the way.
  EXPECT_EQ(testsupport::Hex(ReadFile(dir_.File("back.ldb"))), testsupport::Hex(bytes));
}

// The object table and the object data hold one stored object, beside an empty levers list.
TEST_F(BakedumpTest, StoredObjectsAreListedWithTheirFieldsAsBytes) {
  // One object of class 7 with object id 1, whose fields are an integer 5.
  const std::string bytes =
      Chunk(1, Chunk(1, "")) + Chunk(0, Bytes("07 00 00 00 01 00 00 00")) +
      Chunk(2, Chunk(1, IntChunk(0, 1) + Chunk(1, IntChunk(0, 5))) + IntChunk(2, 1));
  // The file is named levers.ldb so its kind is known.
  RunResult run = Dump({File("levers.ldb", bytes)});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  // A stored object's fields are shown as hex bytes, not as named fields.
  EXPECT_NE(run.out.find("\"objects\": [\n    {\n      \"class\": 7,\n      \"id\": 1,\n"
                         "      \"fields\": {\"bytes\":\"000805000000\"}\n    }\n  ],"),
            std::string::npos)
      << run.out;
  // The same file in the raw view.
  run = Dump({"--raw", dir_.File("levers.ldb")});
  EXPECT_EQ(run.exit_status, 0);
  // The object table's one entry is at 6, past the main chunk's header and the empty list chunk (2
  // + 2 bytes) and the table's own header (2); the stored object is 14 bytes, the 6 of its id
  // chunk plus the 8 of its fields chunk.
  for (const char* line : {"00000006    class 7, object 1\n", "id 1, 14 bytes: stored object\n",
                           "id 0, 4 bytes: object id: 1\n", "id 1, 6 bytes: fields\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
  }
}

TEST_F(BakedumpTest, RawViewNamesEveryChunk) {
  // One lever named "Gate", with every other field as Lever fixes it.
  RunResult run = Dump({"--raw", File("levers.ldb", Levers(Lever("Gate")))});
  EXPECT_EQ(run.exit_status, 0);
  // 73 bytes: the main chunk is 2 + 61, the object table 2 + 0 and the object data 2 + 6. Each
  // child starts 2 bytes past its parent's start.
  EXPECT_EQ(run.out,
            "levers database, 73 bytes\n"
            "00000000  id 1, 61 bytes: main chunk\n"
            "00000002    id 1, 59 bytes: Levers: list of records\n"
            "00000004      id 1, 57 bytes: #1\n"
            "00000006        id 0, 5 bytes: Name: \"Gate\"\n"
            "0000000D        id 1, 16 bytes: Places: [0.0,0.0,0.0,0.0]\n"
            "0000001F        id 2, 4 bytes: Place Count: 0\n"
            "00000025        id 3, 4 bytes: Scale: 1.0\n"
            "0000002B        id 4, 4 bytes: Switch Time: 10\n"
            "00000031        id 5, 6 bytes: Material: \"Stone\"\n"
            "00000039        id 6, 1 bytes: Switch Sound: \"\"\n"
            "0000003C        id 7, 1 bytes: Lever Description: \"\"\n"
            "0000003F  id 0, 0 bytes: object table, 0 stored object(s)\n"
            "00000041  id 2, 6 bytes: object data\n"
            "00000043    id 2, 4 bytes: version: 1\n");
  // Without a kind the same chunks are shown with guessed values.
  run = Dump({"--raw", File("levers.bin", Levers(Lever("Gate")))});
  // A ".bin" file is read without a kind: the chunks are still shown, with guessed values.
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.out.find("text \"Gate\""), std::string::npos) << run.out;
  // A four-byte field is shown both as an integer and as a real read from the same bits.
  EXPECT_NE(run.out.find("int32 10 / real 1.4e-44"), std::string::npos) << run.out;
}

// A database whose raw view is many times the size the view writes at a
// time: every line comes out, in order, as for a small one.
TEST_F(BakedumpTest, RawViewOfALargeDatabaseShowsEveryChunk) {
  // 30000 levers make a list of 59 × 30000 = 1770000 bytes.
  constexpr int kLevers = 30000;
  // 57 bytes of fields plus a 2-byte header, as the raw view above shows.
  constexpr size_t kElement = 59;  // each lever's element chunk, header included
  std::string elements;
  for (int i = 0; i < kLevers; ++i) elements += Lever("Gate");
  const std::string database = Levers(elements);
  // An offset in eight hex digits, then two spaces plus two more for each level of depth.
  const auto line = [](size_t at, int depth, const std::string& text) {
    char offset[16];
    std::snprintf(offset, sizeof offset, "%08X", static_cast<unsigned>(at));
    return offset + std::string(2 + 2 * static_cast<size_t>(depth), ' ') + text + "\n";
  };
  // Past 127 bytes a chunk's length takes four bytes: the headers are 5 bytes.
  const size_t list_length = kElement * kLevers;
  // The main chunk holds the list and its 5-byte header; its own header is 5 bytes too, so the
  // list starts at 5 and its elements at 10.
  std::string expected = "levers database, " + std::to_string(database.size()) + " bytes\n" +
                         line(0, 0, "id 1, " + std::to_string(list_length + 5) + " bytes: main chunk") +
                         line(5, 1, "id 1, " + std::to_string(list_length) + " bytes: Levers: list of records");
  for (size_t i = 0; i < kLevers; ++i) {
    // Each element is 59 bytes; inside it the fields start at +2, +9, +27, +33, +39, +45, +53 and
    // +56, each one the previous plus its 2-byte header and its content.
    const size_t at = 10 + i * kElement;
    expected += line(at, 2, "id 1, 57 bytes: #" + std::to_string(i + 1)) +
                line(at + 2, 3, "id 0, 5 bytes: Name: \"Gate\"") +
                line(at + 9, 3, "id 1, 16 bytes: Places: [0.0,0.0,0.0,0.0]") +
                line(at + 27, 3, "id 2, 4 bytes: Place Count: 0") + line(at + 33, 3, "id 3, 4 bytes: Scale: 1.0") +
                line(at + 39, 3, "id 4, 4 bytes: Switch Time: 10") +
                line(at + 45, 3, "id 5, 6 bytes: Material: \"Stone\"") +
                line(at + 53, 3, "id 6, 1 bytes: Switch Sound: \"\"") +
                line(at + 56, 3, "id 7, 1 bytes: Lever Description: \"\"");
  }
  // The first byte past the list: 10 + 1770000.
  const size_t end = 10 + list_length;
  // The empty object table at `end`, then the object data at end + 2 and its version at end + 4.
  expected += line(end, 0, "id 0, 0 bytes: object table, 0 stored object(s)") +
              line(end + 2, 0, "id 2, 6 bytes: object data") + line(end + 4, 1, "id 2, 4 bytes: version: 1");
  RunResult run = Dump({"--raw", File("levers.ldb", database)});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Compared with == so that a failure prints the two sizes, not megabytes of text.
  EXPECT_TRUE(run.out == expected) << "the view differs; it has " << run.out.size() << " bytes, "
                                   << expected.size() << " expected";
}

TEST_F(BakedumpTest, DamagedFilesAreShownAndRefusedWithoutACrash) {
  // The 73-byte database of RawViewNamesEveryChunk, the source of the damaged cases.
  const std::string sound = Levers(Lever("Gate"));
  struct Case {
    const char* what;
    std::string bytes;
    // Empty for the random bytes, where only the message's general start is checked.
    const char* damage;  // as the dump reports it and the raw view shows it
  };
  // Cut at 30: the main chunk, from 0 to 63, runs past the end at 0x1E by 63 − 30 = 33 bytes. One
  // stray byte: the end is 73 + 1 = 74, 0x4A.
  const Case cases[] = {
      {"truncated", sound.substr(0, 30),
       "chunk 1 runs past its parent's end at 0x0000001E by 33 byte(s)"},
      {"length past the record", Levers(Chunk(1, Bytes("00 40") + "Gate")),
       "chunk 0 runs past its parent's end at 0x0000000C by 28 byte(s)"},
      {"field of the wrong size", Levers(Chunk(1, Chunk(3, "\x01\x02"))),
       "chunk 3 Scale: holds 2 byte(s); the field has 4"},
      {"text without its end", Levers(Chunk(1, Chunk(0, "Gate"))),
       "chunk 0 Name: a text without its terminating zero byte"},
      {"a stray byte after the end", sound + "\x05",
       "1 byte(s) left before the parent's end at 0x0000004A: too few for a chunk header"},
      {"no main chunk", testsupport::DatabaseTail(), "no main chunk (top-level chunk 1)"},
      {"random bytes", testsupport::RandomBytes(5000, 7), ""},
  };
  // Each case overwrites the same file.
  for (const Case& c : cases) {
    std::string path = File("levers.ldb", c.bytes);
    RunResult dump = Dump({path});
    // A damaged database is refused with status 2 and no output at all.
    EXPECT_EQ(dump.exit_status, 2) << c.what;
    EXPECT_EQ(dump.out, "") << c.what;
    // rfind at 0 tests that the error starts with the file's path and "damaged at 0x".
    EXPECT_EQ(dump.err.rfind("bakedump: " + path + ": damaged at 0x", 0), 0u) << c.what << dump.err;
    EXPECT_NE(dump.err.find(c.damage), std::string::npos) << c.what << "\n" << dump.err;
    RunResult raw = Dump({"--raw", path});
    // The raw view still shows the chunks it can, marks the damage, and exits with status 1.
    EXPECT_EQ(raw.exit_status, 1) << c.what;
    // It is never ended by a signal.
    EXPECT_FALSE(raw.signaled);
    EXPECT_NE(raw.out.find("DAMAGED: "), std::string::npos) << c.what;
    RunResult diff = Dump({"--diff", path, path});
    // A diff cannot compare a damaged file, even with itself.
    EXPECT_EQ(diff.exit_status, 2) << c.what;
  }
  // Nothing to read at all.
  for (const std::string& path : {File("levers.ldb", ""), dir_.File("missing.ldb")}) {
    // Both the dump and the raw view.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{path}, {"--raw", path}}) {
      RunResult run = Dump(args);
      EXPECT_EQ(run.exit_status, 2);
      // Either message is accepted for both paths: the empty file and the missing one.
      EXPECT_TRUE(run.err == "bakedump: " + path + ": the file is empty\n" ||
                  run.err == "bakedump: " + path + ": can't read it: " +
                                 testsupport::FailureText(testsupport::Failure::kNoSuchFile) + "\n")
          << run.err;
    }
  }
}

TEST_F(BakedumpTest, RegistryFileShowsSlotsChainsAndValues) {
  // One section "A" whose one key SortOrderID holds the integer 0.
  const std::string registry = Bytes(
      "FB 3E AB 45 01 00 FF FF 0C 00 00 00 01 00 01 00 41 FF FF 0B 00 00 00 00 0B 00"
      "53 6F 72 74 4F 72 64 65 72 49 44 00 00 00 00");
  // The ".reg" name selects the registry view.
  RunResult run = Dump({"--raw", File("tempreg.reg", registry)});
  EXPECT_EQ(run.exit_status, 0);
  // The raw view gives each section and key its slot, its chain end, its node's offset, its name
  // and its home slot, followed by the key's value.
  EXPECT_EQ(run.out,
            "00000000  registry file, 1 section(s)\n"
            "00000006  section slot 0, end, node at 0x0000000C: \"A\", home slot 0\n"
            "0000000C    section node, 1 key(s)\n"
            "00000011      key slot 0, end, node at 0x00000017: \"SortOrderID\", home slot 0\n"
            "00000017        integer: 0\n");
  struct Case {
    std::string bytes;
    const char* damage;
  };
  // Cut at 30, past the key's slot but inside its node.
  const Case cases[] = {
      {registry.substr(0, 30), "key slot 0, end, node at 0x00000017: the node does not fit"},
      // Sections "A" (home slot 1) and "B" (home slot 0), each in the other's home.
      {Bytes("FB 3E AB 45 02 00 FF FF 12 00 00 00 FF FF 17 00 00 00 00 00 01 00 41 00 00 01 00 42"),
       "NOT reachable"},
      {Bytes("FB 3E AB 45 FF FF 06 00"), "runs past the file's end"},
  };
  // A damaged registry file is shown, with status 1.
  for (const Case& c : cases) {
    run = Dump({"--raw", File("tempreg.reg", c.bytes)});
    EXPECT_EQ(run.exit_status, 1) << run.out;
    EXPECT_NE(run.out.find(c.damage), std::string::npos) << run.out;
  }
  // Random bytes after the four bytes a registry file starts with: the view may find damage, but
  // must not crash.
  run = Dump(
      {"--raw", File("tempreg.reg", Bytes("FB 3E AB 45") + testsupport::RandomBytes(3000, 3))});
  EXPECT_FALSE(run.signaled);
  // Status 0 or 1: never 2, and never a signal.
  EXPECT_LE(run.exit_status, 1);
}

TEST_F(BakedumpTest, DiffOfOneChangedCellNamesExactlyThatField) {
  struct Case {
    size_t example;  // in kExamples
    const char* table;
    const char* cell;
    const char* changed;
    const char* line;
  };
  // One cell changed in one table of the levers and of the spells examples, with the one diff line
  // each must give.
  const Case cases[] = {
      {0, "LeverPrototypes.txt", "Crypt Switch\t0.5, 0.5\t\t0.8", "Crypt Switch\t0.5, 0.5\t\t0.9",
       "changed \"Levers\" \"Crypt Switch\" \"Scale\": 0.8 -> 0.9\n"},
      {1, "SpellPrototypes.txt", "\tTARG\t", "\tTARG, AREA\t",
       "changed \"Spells\" \"Lightning Bolt\" \"Special Mods\": [[84,65,82,71]] -> "
       "[[84,65,82,71],[65,82,69,65]]\n"},
  };
  for (const Case& c : cases) {
    const Example& example = kExamples[c.example];
    // Two builds in separate folders, the second with the cell changed.
    std::string before = BuildExample(example, std::string("before-") + example.program);
    std::string after =
        BuildExample(example, std::string("after-") + example.program, c.table, c.cell, c.changed);
    RunResult run = Dump({"--diff", before, after});
    // Status 1 when the databases differ.
    EXPECT_EQ(run.exit_status, 1) << run.err;
    // The only line names the list, the record, the field and both values.
    EXPECT_EQ(run.out, c.line);
  }
}

TEST_F(BakedumpTest, DiffMatchesRecordsByNameAndUnnamedByPosition) {
  // Before: A, B, two unnamed, and a second B; after: B, C, one unnamed with a description, and a
  // second B whose places differ.
  std::string before = File("old.ldb", Levers(Lever("A") + Lever("B") + Lever("") + Lever("") +
                                              Lever("B", {1, 0, 0, 0})));
  std::string after = File("new.ldb", Levers(Lever("B") + Lever("C") + Lever("", {}, "moved") +
                                             Lever("B", {2, 0, 0, 0})));
  // Unnamed records are paired by position among the unnamed: the first pairs with the first and
  // the second has no partner. The second record named B is paired with the other second B, shown
  // as "B"#2.
  RunResult run = Dump({"--diff", before, after});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out,
            "removed \"Levers\" \"A\"\n"
            "changed \"Levers\" #1 \"Lever Description\": \"\" -> \"moved\"\n"
            "removed \"Levers\" #2\n"
            "changed \"Levers\" \"B\"#2 \"Places\": [1.0,0.0,0.0,0.0] -> [2.0,0.0,0.0,0.0]\n"
            "added \"Levers\" \"C\"\n");
  // A missing file is an error: status 2 and no output.
  run = Dump({"--diff", before, dir_.File("missing.ldb")});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.out, "");
}

TEST_F(BakedumpTest, RebuildRefusesJsonThatDoesNotFitAndWritesNothing) {
  RunResult dump = Dump({File("levers.ldb", Levers(Lever("Gate") + Lever("Lift")))});
  ASSERT_EQ(dump.exit_status, 0);
  // ordered_json keeps the dump's key order, so the reordered case below is a real change.
  const nlohmann::ordered_json good = nlohmann::ordered_json::parse(dump.out);
  struct Case {
    std::string pointer;           // where the misfit is put
    // A null value removes the key instead of setting it.
    nlohmann::ordered_json value;  // what is put there (null: the key is removed)
    const char* message;
  };
  const Case cases[] = {
      {"/lists/Levers/1/Colour", "red",
       "/lists/Levers/1/Colour: no field of this name is declared here"},
      {"/lists/Levers/0/Scale", "big", "/lists/Levers/0/Scale: expected a real number"},
      {"/lists/Levers/1/Place Count", 2147483648u,
       "/lists/Levers/1/Place Count: out of range for int32"},
      {"/lists/Levers/0/Places/2", 1e39,
       "/lists/Levers/0/Places/2: out of range for a single-precision real"},
      {"/lists/Levers/0/Places", {1, 2}, "/lists/Levers/0/Places: expected an array of 4 numbers"},
      {"/lists/Levers/1/Name",
       {{"bytes", "4"}},
       "/lists/Levers/1/Name: \"bytes\" must be pairs of hex digits"},
      {"/lists/Levers/0/Material", nullptr, "/lists/Levers/0/Material: missing"},
      {"/lists/Levers/0", 5, "/lists/Levers/0: expected an object of fields"},
      {"/kind", "armour", "/kind: expected one of the declared kinds"},
      {"/version", 1.5, "/version: expected an integer"},
      {"/extra", 1, "/extra: not a key of a dump"},
      {"/objects", {{{"class", 1}, {"id", 2}}}, "/objects: stored objects can't be written back"},
  };
  for (const Case& c : cases) {
    // Each case starts from the good dump.
    nlohmann::ordered_json bad = good;
    nlohmann::ordered_json::json_pointer where(c.pointer);
    if (c.value.is_null()) {
      // The key is erased from the object it belongs to.
      bad[where.parent_pointer()].erase(where.back());
    } else {
      bad[where] = c.value;
    }
    WriteFile(dir_.File("bad.json"), bad.dump());
    RunResult run = Dump({"--rebuild", "bad.json", "out.ldb"});
    // Each misfit is refused with status 2, and the message starts with the JSON file's name and
    // the misfit's path.
    EXPECT_EQ(run.exit_status, 2) << c.pointer;
    EXPECT_EQ(run.err.rfind("bakedump: bad.json: " + std::string(c.message), 0), 0u) << run.err;
    // A refused rebuild writes no file.
    EXPECT_FALSE(testsupport::FileExists(dir_.File("out.ldb"))) << c.pointer;
  }
  // Keys in another order (the records then wait for the kind) rebuild the same bytes.
  nlohmann::ordered_json reordered = {{"lists", good["lists"]}, {"version", 1}, {"kind", "levers"}};
  WriteFile(dir_.File("reordered.json"), reordered.dump());
  ASSERT_EQ(Dump({"--rebuild", "reordered.json", "out.ldb"}).exit_status, 0);
  // The bytes are the same as those of the database first dumped.
  EXPECT_EQ(ReadFile(dir_.File("out.ldb")), ReadFile(dir_.File("levers.ldb")));
  // Removed, so that the next check for a missing output means something.
  std::remove(dir_.File("out.ldb").c_str());

  // JSON cut off after a key.
  WriteFile(dir_.File("bad.json"), "{\"kind\": ");
  RunResult run = Dump({"--rebuild", "bad.json", "out.ldb"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.err.rfind("bakedump: bad.json: not JSON: parse error", 0), 0u) << run.err;
  EXPECT_FALSE(testsupport::FileExists(dir_.File("out.ldb")));
}

TEST_F(BakedumpTest, DatabaseOverTheReadersLimitIsStillDumpedAndRebuilt) {
  // One description of 10000001 bytes, one byte past the reader's limit.
  const std::string big = Levers(Lever("Huge", {}, std::string(10000001, 'x')));
  RunResult run = Dump({File("levers.ldb", big)});
  // The database is still dumped, with status 0, and only warned about.
  EXPECT_EQ(run.exit_status, 0);
  // The description's text chunk is 10000002 + 5 bytes, the element 10000061 + 5 and the list
  // 10000066 + 5: the main chunk holds 10000071 bytes.
  EXPECT_NE(run.err.find("warning: " + dir_.File("levers.ldb") +
                         ": a top-level chunk of 10000071 "
                         "bytes: the game's reader refuses 10000001 bytes or more"),
            std::string::npos)
      << run.err;
  WriteFile(dir_.File("big.json"), run.out);
  // Rebuilding warns the same way but still writes the database.
  run = Dump({"--rebuild", "big.json", "back.ldb"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.err.find("the game's reader refuses"), std::string::npos);
  // Compared with == so that a failure does not print ten megabytes.
  EXPECT_TRUE(ReadFile(dir_.File("back.ldb")) == big);
}

TEST_F(BakedumpTest, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;  // the start of standard output
    const char* err;  // the start of standard error
  };
  // Each case lists the start of the expected standard output and of the expected standard error;
  // an empty start matches any text.
  const Case cases[] = {
      {{"--help"}, 0, "bakedump: shows what a database of the bake toolkit holds.\n\nUsage:", ""},
      {{"--version"}, 0, "bakedump (bake toolkit) 1.0.0\n", ""},
      {{}, 2, "", "bakedump: a dump takes one file (see --help)\n"},
      {{"--diff", "a.ldb"}, 2, "", "bakedump: --diff takes two files (see --help)\n"},
      {{"--raw", "--diff", "a", "b"}, 2, "", "bakedump: --raw and --diff can't be used together\n"},
      {{"--colour", "a"}, 2, "", "bakedump: unknown option --colour (see --help)\n"},
      {{"--kind"}, 2, "", "bakedump: --kind needs a kind name (see --help)\n"},
      {{"--kind", "armour", "a"}, 2, "", "bakedump: no database kind \"armour\" (declared kinds: "},
      {{"a.bin"}, 2, "", "bakedump: a.bin: can't tell the database's kind from its file name"},
  };
  for (const Case& c : cases) {
    RunResult run = Dump(c.args);
    EXPECT_EQ(run.exit_status, c.status) << c.err;
    // rfind at 0 tests that the text starts with the expected part.
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
  }
  // Kinds that are not declared yet: only the raw view shows their chunks.
  for (const bakedump::DatabaseKind& kind : bakedump::Kinds()) {
    if (kind.make != nullptr) continue;
    // The file is named as that kind, with the bytes of an empty levers database.
    std::string path = File(kind.file_name, Levers(""));
    RunResult run = Dump({path});
    // A dump is refused with status 2 and a pointer to --raw.
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.err, "bakedump: " + path + ": the " + kind.name +
                           " kind is not declared yet; bakedump --raw shows its chunks\n");
    run = Dump({"--raw", path});
    // The raw view shows the chunks, with status 0.
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out.rfind(std::string(kind.name) + " database (its kind is not declared yet)", 0),
              0u);
  }
}

}  // namespace
