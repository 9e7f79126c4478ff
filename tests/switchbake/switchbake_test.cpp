// End-to-end: switchbake and the converter run on fixture tables in a
// temporary directory; the database bytes, console text and exit status are
// compared exactly.
#include <filesystem>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <array>
#include <cstring>
#include <functional>

#include "platform/paths.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;

using testsupport::Chunk;
// The ten bytes every expected database ends with.
const std::string kTail = testsupport::DatabaseTail();
// Builds the path in the expected message: "missing/levers.ldb" on POSIX, with a backslash on
// Windows.
constexpr char kSeparator = platform::kDirectorySeparator;
// The closing error line of every run in which a table failed; the tests append it to each case's
// own messages.
const char kNothingWritten[] =
    "ERROR: No database was written: 1 table could not be turned into records; an older "
    "database stays as it was.\n";

// FloatChunk with a 4-byte payload has one id byte and one length byte, so substr(2) leaves the
// raw float; the four floats become one 16-byte payload under `id`.
std::string Floats(uint8_t id, const std::array<float, 4>& values) {
  std::string bytes;
  for (float f : values) bytes += testsupport::FloatChunk(0, f).substr(2);
  return testsupport::Chunk(id, bytes);
}

// The defaults are what the builder stores for a missing or empty cell: name "none", scale 1, 10
// ticks, material "Stone", empty texts.
struct Lever {
  std::string name = "none";
  std::array<float, 4> places = {0, 0, 0, 0};
  int32_t place_count = 0;
  float scale = 1.0f;
  int32_t ticks = 10;
  std::string material = "Stone";
  std::string sound = "";
  std::string description = "";
};

// One element chunk holding the eight field chunks, ids 0 to 7, in column order.
std::string LeverBytes(const Lever& l) {
  using testsupport::FloatChunk;
  using testsupport::IntChunk;
  using testsupport::TextChunk;
  return Chunk(1, TextChunk(0, l.name) + Floats(1, l.places) + IntChunk(2, l.place_count) +
                      FloatChunk(3, l.scale) + IntChunk(4, l.ticks) + TextChunk(5, l.material) +
                      TextChunk(6, l.sound) + TextChunk(7, l.description));
}

// The list chunk inside the outer chunk, then the tail; an empty list gives 01 04 01 00, where
// length byte 04 is 2 × 2 for the two inner bytes.
std::string Database(const std::string& elements) {
  return Chunk(1, Chunk(1, elements)) + kTail;
}

class SwitchbakeTest : public ::testing::Test {
 protected:
  // MakeDirectory returns false when "out" already exists, which is ignored, so Bake can run
  // several times in one test.
  RunResult Bake(const std::vector<std::string>& args = {"out"}) {
    testsupport::MakeDirectory(dir_.File("out"));
    return testsupport::Run(testsupport::ProgramPath("switchbake"), args, dir_.path());
  }
  void Table(const std::string& text) { WriteFile(dir_.File("LeverPrototypes.txt"), text); }
  std::string Output() { return ReadFile(dir_.File("out/levers.ldb")); }

  TempDir dir_;
};

TEST_F(SwitchbakeTest, LeversInRowOrderWithPlacesTicksAndDefaults) {
  Table("Name\tPlace1\tPlace2\tScale\tSwitch Time\tMaterial\tSwitch Sound\tLever Description\n"
        "Gate Lever\t1.5, 2.5\t3, 4\t\t2\tIron\tclick\tA gate, heavy\n"
        "Three Then Two\t1,2,3\t5,6\t0.5\t0.1\n"
        "Bad Places\t7\t1.5,x\t\t-0.5\n"
        "Plain\n");
  // One dot per row is written, four here, before "Saving database."
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, "Building levers list:....\nSaving database.\n");
  EXPECT_EQ(run.err,
            "LeverPrototypes.txt:4: warning: column C \"Place2\": \"1.5,x\" is not a list of "
            "numbers; an empty list was used\n"
            "1 warning in 1 table\n");
  // The expected ticks follow Switch Time × 15, cut toward zero: 2 gives 30, 0.1 gives 1, -0.5
  // gives -7, and an empty cell keeps 10. Places keep only lists of exactly two numbers, filling
  // the slots in column order: "1,2,3" and "7" are dropped without a warning, while only "1.5,x"
  // warns, and place_count counts the pairs kept.
  Lever gate{.name = "Gate Lever", .places = {1.5f, 2.5f, 3.0f, 4.0f}, .place_count = 2,
             .ticks = 30, .material = "Iron", .sound = "click", .description = "A gate, heavy"};
  Lever three{.name = "Three Then Two", .places = {5, 6, 0, 0}, .place_count = 1,
              .scale = 0.5f, .ticks = 1};
  Lever bad{.name = "Bad Places", .ticks = -7};
  Lever plain{.name = "Plain"};
  EXPECT_EQ(Hex(Output()), Hex(Database(LeverBytes(gate) + LeverBytes(three) + LeverBytes(bad) +
                                        LeverBytes(plain))));
  // The last table's registry file stays; the INI file does not.
  EXPECT_TRUE(testsupport::FileExists(dir_.File("tempreg.reg")));
  EXPECT_FALSE(testsupport::FileExists(dir_.File("tempreg.ini")));
}

// Without a Name column the name is "none", and an empty Material cell gives "Stone".
TEST_F(SwitchbakeTest, TableWithoutNameColumnStoresNone) {
  Table("Key\tMaterial\nGate\t\n");
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(Hex(Output()), Hex(Database(LeverBytes(Lever{}))));
}

TEST_F(SwitchbakeTest, HeaderOnlyTableWritesAnEmptyList) {
  Table("Name\tScale\n");
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 0);
  // No rows, so no dots.
  EXPECT_EQ(run.out, "Building levers list:\nSaving database.\n");
  EXPECT_EQ(Hex(Output()), Hex(Bytes("01 04 01 00") + kTail));
}

TEST_F(SwitchbakeTest, OutputPathSpellings) {
  Table("Name\nGate\n");
  // The old database is removed first, so each spelling must write its own file.
  for (const std::string arg : {"out", "out/", "out\\"}) {
    std::remove(dir_.File("out/levers.ldb").c_str());
    RunResult run = Bake({arg});
    EXPECT_EQ(run.exit_status, 0) << arg;
    EXPECT_EQ(Hex(Output()), Hex(Database(LeverBytes(Lever{.name = "Gate"})))) << arg;
  }
}

TEST_F(SwitchbakeTest, UnwritableOutputFailsWithoutAPartialFile) {
  Table("Name\tPlace1\tPlace2\tScale\tSwitch Time\tMaterial\tSwitch Sound\tLever Description\n"
        "Gate\n");
  // The output folder "missing" does not exist; the run fails while saving and does not create the
  // folder.
  RunResult run = Bake({"missing"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, "Building levers list:.\nSaving database.\n");
  EXPECT_EQ(run.err, "ERROR: Can't write the database \"missing" + std::string(1, kSeparator) +
                         "levers.ldb\": " +
                         testsupport::FailureText(testsupport::Failure::kNoSuchFolder) + ".\n");
  EXPECT_FALSE(testsupport::FileExists(dir_.File("missing")));
  // A directory in the way of the database file.
  testsupport::MakeDirectory(dir_.File("out/levers.ldb"));
  WriteFile(dir_.File("out/levers.ldb/x"), "x");
  run = Bake();
  EXPECT_EQ(run.exit_status, 1);
  // With a directory standing at the database path the run fails and leaves nothing else in "out",
  // no partial or temporary file.
  EXPECT_EQ(testsupport::ListDir(dir_.File("out")), std::vector<std::string>{"levers.ldb"});
}

TEST_F(SwitchbakeTest, TheBuilderNeedsNoConverterProgram) {
  // A copy of the program alone, with a PATH that holds no converter: the
  // conversion is linked into it.
  std::string lonely = dir_.File("lonely");
  testsupport::MakeDirectory(lonely);
  // The copy is made executable because WriteFile alone gives it no execute permission on POSIX.
  const std::string program = lonely + kSeparator + "switchbake" + platform::kProgramSuffix;
  WriteFile(program, ReadFile(testsupport::ProgramPath("switchbake")));
  testsupport::MakeExecutable(program);
  Table("Name\nGate\n");
  testsupport::MakeDirectory(dir_.File("out"));
  // NativePath makes the PATH a Windows path under Wine; on POSIX it is unchanged.
  RunResult run = testsupport::Run(program, {"out"}, dir_.path(),
                                   {"PATH=" + testsupport::NativePath("/nonexistent")});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, "Building levers list:.\nSaving database.\n");
  EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
  // A database starts with the outer chunk's id byte, 01.
  EXPECT_EQ(Output().substr(0, 1), "\x01");
  // Besides the copy, the only thing the run leaves in the directory is the registry file.
  EXPECT_EQ(testsupport::ListDir(dir_.path()),
            (std::vector<std::string>{"LeverPrototypes.txt", "lonely", "out", "tempreg.reg"}));
}

TEST_F(SwitchbakeTest, CellTooLongForTheRegistryIsReportedWithTheConvertersReason) {
  // 70000 commas exceed the 65535-byte text limit, so the converter refuses the row.
  Table("Name\tPlace1\nGate\t" + std::string(70000, ',') + "\n");
  RunResult run = Bake();
  EXPECT_EQ(run.exit_status, 1);
  // The run stops before any row's dot and before the line feed.
  EXPECT_EQ(run.out, "Building levers list:");
  EXPECT_EQ(run.err, "ERROR: The converter \"hivecast\" failed on the table \"LeverPrototypes.txt\" (exit status 1).\n"
                         "hivecast: \"LeverPrototypes.txt\": section \"Gate\", key \"Place1\": the "
                         "text is 70000 bytes long; a text holds at most 65535 bytes; no registry "
                         "file written\n" +
                         std::string(kNothingWritten));
  EXPECT_FALSE(testsupport::FileExists(dir_.File("out/levers.ldb")));
}

// Tables that exist but cannot be read, the converter's limits on names, and
// tables saved in encodings the builders do not read: reported, the run ends
// with status 1 and nothing is written.
TEST_F(SwitchbakeTest, UnreadableTablesWriteNoDatabase) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string err;
  };
  const Case cases[] = {
      {"directory", [&] { testsupport::MakeDirectory(dir_.File("LeverPrototypes.txt")); },
       "ERROR: Can't read the table \"LeverPrototypes.txt\": " +
           testsupport::FailureText(testsupport::Failure::kIsDirectory) + ".\n"},
#ifndef _WIN32
      // A FIFO is a POSIX file system entry; Windows folders hold none.
      {"fifo", [&] { ::mkfifo(dir_.File("LeverPrototypes.txt").c_str(), 0644); },
       "ERROR: Can't read the table \"LeverPrototypes.txt\": No such device.\n"},
#endif
      {"utf-16", [&] { Table(std::string("\xFF\xFEN\0a\0m\0e\0\n\0", 12)); },
       "ERROR: The table \"LeverPrototypes.txt\" is saved as UTF-16 (\"Unicode text\"), which "
       "the builders do not read: save it from the spreadsheet as tab-separated text (\"Text "
       "(Tab delimited)\") instead.\n"},
      {"long column name", [&] { Table("Name\t" + std::string(70000, 'c') + "\nGate\t1\n"); },
       "ERROR: The table \"LeverPrototypes.txt\" names its column 2 with 70000 bytes; a column "
       "name holds at most 65535.\n"
       "LeverPrototypes.txt:1: error: column B: its name is 70000 bytes long; a column name holds "
       "at most 65535\n"},
  };
  // Clears what the previous case made, a file, FIFO or empty directory, before the next case
  // makes its own table.
  for (const Case& c : cases) {
    std::remove(dir_.File("LeverPrototypes.txt").c_str());
    std::filesystem::remove(dir_.File("LeverPrototypes.txt"));
    c.make();
    RunResult run = Bake();
    EXPECT_EQ(run.exit_status, 1) << c.what;
    EXPECT_EQ(run.err, c.err + kNothingWritten) << c.what;
    EXPECT_FALSE(testsupport::FileExists(dir_.File("out/levers.ldb"))) << c.what;
    // A failed run leaves no registry or INI file behind.
    EXPECT_EQ(testsupport::ListDir(dir_.path()),
              (std::vector<std::string>{"LeverPrototypes.txt", "out"})) << c.what;
  }
}

// A byte-order mark and lines ended by a carriage return alone read as the
// plain table.
TEST_F(SwitchbakeTest, ByteOrderMarkAndCarriageReturnLinesReadAsThePlainTable) {
  Table("Name\tScale\nGate\t2\nDoor\n");
  ASSERT_EQ(Bake().exit_status, 0);
  // The database of the plain table is the reference for both variants.
  const std::string plain = Output();
  for (const std::string& table : {std::string("\xEF\xBB\xBFName\tScale\nGate\t2\nDoor\n"),
                                   std::string("Name\tScale\rGate\t2\rDoor\r")}) {
    Table(table);
    RunResult run = Bake();
    EXPECT_EQ(run.exit_status, 0);
    // Two dots: the byte-order mark and the carriage returns make no extra rows.
    EXPECT_EQ(run.out, "Building levers list:..\nSaving database.\n");
    EXPECT_EQ(Hex(Output()), Hex(plain));
  }
}

TEST_F(SwitchbakeTest, SameTableGivesTheSameBytes) {
  std::string table = "Name\tPlace1\tSwitch Time\n";
  // 500 rows, so that any order that depends on the run would show up as a difference between the
  // two outputs.
  for (int i = 0; i < 500; ++i) table += "Lever" + std::to_string(i) + "\t1,2\t0.5\n";
  Table(table);
  ASSERT_EQ(Bake().exit_status, 0);
  std::string first = Output();
  ASSERT_EQ(Bake().exit_status, 0);
  EXPECT_EQ(Output(), first);
}

}  // namespace
