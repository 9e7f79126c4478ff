// The bytes the direct-table layouts need from the container writer (value,
// text, empty and nested list chunks, both length forms), and saving a
// database with the direct-table builders' conventions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "buildlib/console_sink.h"
#include "buildlib/builder_frame.h"
#include "buildlib/record_archive.h"
#include "directtable/program_frame.h"
#include "tests/container/test_chunks.h"
#include "tests/support/test_support.h"

namespace directtable {
namespace {

using testsupport::Bytes;
using testsupport::Hex;

// The main chunk's data after writing `record` alone.
template <class Record>
std::string MainChunkOf(Record& record) {
  // The record is written as the only content of chunk 1 of a whole database image, which is then
  // split back into chunks so that only chunk 1's data is compared.
  const std::string bytes = container::DatabaseBytes(
      1, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, record); });
  return container::testing::Find(container::testing::Chunks(bytes), 1);
}

// An integer, a text, an empty text, a float, a negative integer and a zero-length array, each
// declared with its own number; the numbers are not given in ascending order.
struct Fields {
  int32_t count = 5;
  std::string name = "Axe";
  std::string empty;
  float scale = 1.5f;
  int32_t minus_one = -1;
  // A field with no data, so its chunk can only be the header with an empty payload.
  std::array<uint8_t, 0> end;
  void Describe(buildlib::FieldVisitor& v) {
    buildlib::Declare(v, 2, "Count", count);
    buildlib::Declare(v, 0, "Name", name);
    buildlib::Declare(v, 3, "Empty", empty);
    buildlib::Declare(v, 1, "Scale", scale);
    buildlib::Declare(v, 4, "Minus One", minus_one);
    buildlib::Declare(v, 7, "End", end);
  }
};

// Both sides go through Hex, so a mismatch is printed as readable bytes.
TEST(DirectLayoutTest, ValueTextAndEmptyChunks) {
  Fields fields;
  EXPECT_EQ(Hex(MainChunkOf(fields)), Hex(Bytes("02 08 05 00 00 00  00 08 41 78 65 00  03 02 00"
                                                "01 08 00 00 C0 3F  04 08 FF FF FF FF  07 00")));
}

// A single text field, so the main chunk is one text chunk whose length can be moved across the
// point where its length form changes.
struct OneText {
  std::string text;
  void Describe(buildlib::FieldVisitor& v) { buildlib::Declare(v, 9, "Text", text); }
};

TEST(DirectLayoutTest, LengthFormChangesAfter127Bytes) {
  struct Case {
    size_t length;
    const char* header;
  } cases[] = {{127, "09 FE"}, {128, "09 01 01 00 00"}, {200, "09 91 01 00 00"}};
  for (const Case& c : cases) {
    // With its zero byte, the text takes exactly c.length bytes; for 128 that is 127 'x'
    // characters plus the zero.
    OneText record{std::string(c.length - 1, 'x')};  // and its closing zero byte
    // The header is the only part that differs between cases; the text and its zero byte follow it
    // unchanged.
    EXPECT_EQ(Hex(MainChunkOf(record)), Hex(Bytes(c.header) + record.text + '\0')) << c.length << " bytes";
  }
}

struct Named {
  std::string name;
  void Describe(buildlib::FieldVisitor& v) { buildlib::Declare(v, 1, "Name", name); }
};
// A list of records, so chunk 3 holds one nested chunk for each element, each with its own text
// chunk inside.
struct NamedList {
  std::vector<Named> list;
  void Describe(buildlib::FieldVisitor& v) { buildlib::Declare(v, 3, "List", list); }
};

TEST(DirectLayoutTest, ListOfRecords) {
  // The outer braces build the NamedList, the next pair the vector, and each inner pair one Named.
  NamedList records{{{"Ring"}, {"Sword"}}};
  EXPECT_EQ(Hex(MainChunkOf(records)),
            Hex(Bytes("03 26 01 0E 01 0A 52 69 6E 67 00 01 10 01 0C 53 77 6F 72 64 00")));
}

// Saves through the real console sink while capturing stdout and returns what was printed; `saved`
// receives SaveDatabase's result, which the tests expect to be 1 on success and 0 on failure.
std::string SaveAndCapture(const std::string& directory, const char* file, const NamedList& lists, int* saved) {
  // The caller's const list is never handed to the serializer; only this copy is.
  NamedList copy = lists;
  ::testing::internal::CaptureStdout();
  buildlib::ConsoleSink console;
  *saved = buildlib::SaveDatabase(console, directory, file, kDirectTableConventions,
                                  [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, copy); });
  return ::testing::internal::GetCapturedStdout();
}

TEST(DirectDatabaseTest, EmptyMainPayloadGivesTwelveBytes) {
  testsupport::TempDir dir;
  ::testing::internal::CaptureStdout();
  buildlib::ConsoleSink console;
  // The directory argument already ends with '/', so the file name is appended directly.
  EXPECT_EQ(buildlib::SaveDatabase(console, dir.path() + "/", "x.db", kDirectTableConventions, [](buildlib::ChunkArchive&) {}), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Saving database.\n");
  // Even with an empty payload, the file still holds twelve bytes.
  EXPECT_EQ(Hex(testsupport::ReadFile(dir.File("x.db"))), Hex(Bytes("01 00 00 00 02 0C 02 08 01 00 00 00")));
}

TEST(DirectDatabaseTest, PathFromTheArgument) {
  struct Case {
    const char* argument;
    const char* path;
  } cases[] = {
#ifdef _WIN32
      // The separator is '\\'; a trailing '/' is accepted as one.
      {"out", "out\\acks.db"}, {"out/", "out\\acks.db"}, {"out\\", "out\\acks.db"},
      {"C:\\", "C:\\acks.db"}, {".", ".\\acks.db"},      {"a/b", "a/b\\acks.db"},
#else
      // The separator is '/'; a trailing '\\' is taken for one.
      {"out", "out/acks.db"}, {"out/", "out/acks.db"}, {"out\\", "out/acks.db"},
      {"/", "/acks.db"},      {".", "./acks.db"},      {"a\\b", "a\\b/acks.db"},
#endif
  };
  // The file name is appended with nothing in between, so OutputDirectory must return a path that
  // ends with the platform separator, and it must not add a second one when the argument already
  // ends with either slash.
  for (const Case& c : cases) EXPECT_EQ(buildlib::OutputDirectory(c.argument) + "acks.db", c.path) << c.argument;
}

TEST(DirectDatabaseTest, SaveReplacesTheFileOrLeavesNothing) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.File("x.db"), "previous");
  NamedList lists{{{"Ring"}}};
  int saved = 0;
  EXPECT_EQ(SaveAndCapture(dir.path() + "/", "x.db", lists, &saved), "Saving database.\n");
  ASSERT_EQ(saved, 1);
  EXPECT_EQ(Hex(testsupport::ReadFile(dir.File("x.db"))),
            Hex(Bytes("01 16 03 12 01 0E 01 0A 52 69 6E 67 00") + testsupport::DatabaseTail()));

  // The parent folder does not exist; the expected message comes from FailureText, so the
  // platform's own wording is matched.
  EXPECT_EQ(SaveAndCapture(dir.path() + "/missing/", "x.db", lists, &saved),
            "Saving database.\nCould not open source file: " +
                testsupport::FailureText(testsupport::Failure::kNoSuchFolder) + "\n");
  EXPECT_EQ(saved, 0);
  // Only x.db is listed: the failed save created neither the missing folder nor any leftover
  // temporary file.
  EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>{"x.db"});
}

}  // namespace
}  // namespace directtable
