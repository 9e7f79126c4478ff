// Private scratch folders and the liveness of processes, on which bake's
// check relies to keep its scratch to itself and to clear ended checks' leftovers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/private_folder.h"
#include "platform/process.h"
#include "platform/process_alive.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(PrivateFolderTest, EachIsFreshAndOnlyItsOwnersOwn) {
  testsupport::TempDir dir;
  const std::string prefix = dir.File("scratch-");
  std::string first;
  std::string second;
  ASSERT_EQ(platform::CreatePrivateFolder(prefix, &first), 0);
  ASSERT_EQ(platform::CreatePrivateFolder(prefix, &second), 0);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.starts_with(prefix)) << first;
  EXPECT_TRUE(fs::is_directory(first));
  EXPECT_TRUE(platform::IsOwnFolder(first));
#ifndef _WIN32
  EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_all);
  // A link to a folder is no folder of one's own, nor is a file.
  fs::create_directory_symlink(first, dir.File("link"));
  EXPECT_FALSE(platform::IsOwnFolder(dir.File("link")));
#endif
  testsupport::WriteFile(dir.File("file"), "x");
  EXPECT_FALSE(platform::IsOwnFolder(dir.File("file")));
  EXPECT_FALSE(platform::IsOwnFolder(dir.File("absent")));
  // A prefix in a folder that does not exist gives the system's error.
  std::string none;
  EXPECT_NE(platform::CreatePrivateFolder(dir.File("absent") + "/scratch-", &none), 0);
  EXPECT_TRUE(none.empty());
}

TEST(ProcessAliveTest, ThisProcessRunsAndAnUnusedIdDoesNot) {
  EXPECT_TRUE(platform::IsProcessAlive(platform::CurrentProcessId()));
  EXPECT_FALSE(platform::IsProcessAlive(2147483000));
  EXPECT_FALSE(platform::IsProcessAlive(0));
}

}  // namespace
