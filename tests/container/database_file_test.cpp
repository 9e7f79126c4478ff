/*
 * Saves and reads whole database files through the container. SaveDatabaseFile builds the main
 * chunk from a lists function, puts a fixed tail after it, replaces any older file and leaves
 * nothing else in the directory. A main chunk at the size limit, or a path that cannot be written,
 * is reported and writes nothing. ReadDatabase runs a lists function on a reading archive and
 * returns the stored version.
 */
#include "container/database_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace container {
namespace {

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ListDir;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// One value chunk of `size` bytes in the main chunk.
ListsFunction Blob(uint32_t size) {
  // The lambda copies size, so the returned function stays usable after Blob returns; it fills a
  // fresh vector of 0x5A bytes each time it runs.
  return [size](ChunkArchive& archive) {
    std::vector<uint8_t> blob(size, 0x5A);
    archive.SerializeValue(4, blob.data(), size);
  };
}

TEST(DatabaseFileTest, SavedFileReplacesAnOlderOneWithTheDatabaseBytes) {
  TempDir dir;
  const std::string path = dir.File("x.db");
  WriteFile(path, "an older database");
  SaveResult saved = SaveDatabaseFile(path, 1, Blob(3));
  EXPECT_EQ(saved.status, SaveStatus::kSaved);
  EXPECT_EQ(saved.main_size, 5u);
  // Main chunk id 1 holding value chunk 4 with its three bytes, followed by the tail.
  EXPECT_EQ(Hex(ReadFile(path)), Hex(Bytes("01 0A 04 06 5A 5A 5A 00 00 02 0C 02 08 01 00 00 00")));
  EXPECT_EQ(ReadFile(path), DatabaseBytes(1, Blob(3)));
  // Nothing else is left beside it.
  EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"x.db"});
}

// A main chunk the game's reader would refuse is not written, and an older
// file stays; one byte less is written.
TEST(DatabaseFileTest, MainChunkAtTheReadersLimitIsRefused) {
  TempDir dir;
  const std::string path = dir.File("x.db");
  WriteFile(path, "old");
  // The value chunk's data plus its long header makes the main chunk exactly kMaxTopLevelChunk
  // bytes.
  const uint32_t at_limit = kMaxTopLevelChunk - kLongHeaderSize;
  SaveResult refused = SaveDatabaseFile(path, 1, Blob(at_limit));
  EXPECT_EQ(refused.status, SaveStatus::kTooLarge);
  EXPECT_EQ(refused.main_size, kMaxTopLevelChunk);
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"x.db"});

  SaveResult saved = SaveDatabaseFile(path, 1, Blob(at_limit - 1));
  EXPECT_EQ(saved.status, SaveStatus::kSaved);
  EXPECT_EQ(saved.main_size, kMaxTopLevelChunk - 1);
  // The main chunk's long header, its data and the ten tail bytes seen in the first test.
  EXPECT_EQ(ReadFile(path).size(), size_t{kLongHeaderSize} + kMaxTopLevelChunk - 1 + 10);
}

TEST(DatabaseFileTest, UnwritableFileSaysWhyAndLeavesNothing) {
  TempDir dir;
  // The parent directory does not exist, so the file cannot be created there.
  SaveResult failed = SaveDatabaseFile(dir.File("missing") + "/x.db", 1, Blob(3));
  EXPECT_EQ(failed.status, SaveStatus::kWriteFailed);
  EXPECT_FALSE(failed.reason.empty());
  EXPECT_TRUE(ListDir(dir.path()).empty());
}

TEST(DatabaseFileTest, ReadGivesTheListsAndTheVersion) {
  const std::string bytes = DatabaseBytes(7, Blob(3));
  std::vector<uint8_t> blob(3);
  EXPECT_EQ(ReadDatabase(bytes, [&](ChunkArchive& archive) {
              EXPECT_TRUE(archive.IsReading());
              archive.SerializeValue(4, blob.data(), 3);
            }),
            7);
  EXPECT_EQ(blob, std::vector<uint8_t>(3, 0x5A));
}

}  // namespace
}  // namespace container
