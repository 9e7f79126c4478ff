// Replays every parser's fuzz corpus (fuzz/corpus/<target>/) through its
// check in every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz/parser_checks.h"
#include "tests/support/test_support.h"

namespace {

TEST(ParserCorpusTest, EveryCorpusFilePassesItsCheck) {
  for (const fuzz::ParserTarget& target : fuzz::ParserTargets()) {
    const std::filesystem::path folder = std::filesystem::path(BAKE_FUZZ_CORPUS) / target.name;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string bytes = testsupport::ReadFile(entry.path().string());
      EXPECT_EQ(target.check(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "")
          << entry.path();
      ++files;
    }
    EXPECT_GE(files, 3u) << "the corpus of " << target.name << " is missing";
  }
}

// The seeds of the database reader are databases as the builders wrote them
// from the example tables: each reads back whole, to the same bytes, so the
// rewriting that the fuzz check compares is never merely empty.
TEST(ParserCorpusTest, BuilderDatabasesReadBackToTheSameBytes) {
  size_t files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(BAKE_FUZZ_CORPUS) / "database_reader")) {
    if (!entry.path().filename().string().starts_with("builder_")) continue;
    const std::string bytes = testsupport::ReadFile(entry.path().string());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(fuzz::RewriteDatabase(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              bytes.substr(1))
        << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 8u) << "one database of each kind";
}

}  // namespace
