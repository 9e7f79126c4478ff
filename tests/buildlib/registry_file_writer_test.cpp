// The last registry file written on a worker beside the run's other work:
// it appears whole, or, cancelled or never finished, not at all.
#include "buildlib/registry_file_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_support.h"

namespace buildlib {
namespace {

using testsupport::TempDir;

// A placed registry whose bytes are `text`, handed out a byte at a time so
// that a cancelled writing stops in the middle.
class TextRegistry final : public PlacedRegistry {
 public:
  explicit TextRegistry(std::string text) : text_(std::move(text)) {}
  bool WriteTo(const Deliver& deliver) override {
    for (char c : text_) {
      if (!deliver(&c, 1)) return false;
    }
    return true;
  }

 private:
  std::string text_;
};

TEST(RegistryFileWriterTest, ARegistryFileWrittenAsideAppearsWholeOrNotAtAll) {
  TempDir dir;
  testsupport::ScopedWorkspace workspace(dir.path(), testsupport::BinDirectory());
  const auto Files = [] { return testsupport::ListDir("."); };
  TextRegistry first(std::string(100000, 'a'));
  TextRegistry second("second");
  testsupport::WriteFile("tempreg.reg", "old registry");
  {
    // Cancelled, or never finished: the file stays as it was, nothing else is left.
    RegistryFileWriter writer;
    writer.Start(first, "tempreg.reg");
    writer.Cancel();
    EXPECT_EQ(Files(), std::vector<std::string>{"tempreg.reg"});
    writer.Start(first, "tempreg.reg");
  }
  EXPECT_EQ(Files(), std::vector<std::string>{"tempreg.reg"});
  EXPECT_EQ(testsupport::ReadFile("tempreg.reg"), "old registry");
  // A later start replaces the writing begun before.
  RegistryFileWriter writer;
  writer.Start(first, "tempreg.reg");
  writer.Start(second, "tempreg.reg");
  std::string error;
  EXPECT_TRUE(writer.Finish(&error)) << error;
  EXPECT_EQ(Files(), std::vector<std::string>{"tempreg.reg"});
  EXPECT_EQ(testsupport::ReadFile("tempreg.reg"), "second");
  // A file that cannot be made says why.
  RegistryFileWriter nowhere;
  nowhere.Start(second, "no such folder/tempreg.reg");
  EXPECT_FALSE(nowhere.Finish(&error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace buildlib
