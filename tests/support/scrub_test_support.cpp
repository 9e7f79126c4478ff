/*
 * Runs tabscrub for the tests, plainly or behind the limited or kill-point runner, builds
 * quote-heavy table bytes and checks failed runs.
 */
#include "tests/support/scrub_test_support.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>

namespace scrubtest {

using testsupport::RunResult;

RunResult Scrub(const std::string& cwd, const std::vector<std::string>& args) {
  return testsupport::Run(testsupport::ProgramPath("tabscrub"), args, cwd);
}

#ifndef _WIN32
RunResult ScrubLimited(const std::string& cwd, std::vector<std::string> limits,
                       const std::vector<std::string>& args) {
  // The runner sees its own options, then "--", then tabscrub and its arguments: limits
  // {"--fsize", "100"} with args {"a"} give "--fsize 100 -- <tabscrub> a".
  limits.push_back("--");
  limits.push_back(testsupport::ProgramPath("tabscrub"));
  limits.insert(limits.end(), args.begin(), args.end());
  return testsupport::Run(TABSCRUB_LIMITED_RUN, limits, cwd);
}

RunResult ScrubKilledAt(const std::string& cwd, const std::string& call, long count,
                        const std::vector<std::string>& args) {
  // Arguments in the runner's CALL N -- PROGRAM order.
  std::vector<std::string> runner_args{call, std::to_string(count), "--",
                                       testsupport::ProgramPath("tabscrub")};
  runner_args.insert(runner_args.end(), args.begin(), args.end());
  return testsupport::Run(TABSCRUB_KILL_POINT_RUN, runner_args, cwd);
}

#endif

std::string WithoutQuotes(std::string text) {
  std::erase(text, '"');
  return text;
}

std::string Table(size_t size) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    // Positions 0, 7, 14 and so on, plus 99, 100, 199, 200 and so on, hold quotes; elsewhere i=1
    // gives 48.
    bool quote = i % 7 == 0 || i % 100 == 0 || i % 100 == 99;
    text[i] = quote ? '"' : static_cast<char>((i * 37 + 11) % 256);
  }
  return text;
}

#ifndef _WIN32
struct stat Stat(const std::string& path) {
  struct stat st {};
  // lstat does not follow a final symlink; a failure is recorded as a nonfatal expectation and a
  // zeroed stat is returned.
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

bool IsRoot() { return ::geteuid() == 0; }
#endif

void ExpectFailure(const RunResult& run, const std::string& message) {
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, message);
}

}  // namespace scrubtest
