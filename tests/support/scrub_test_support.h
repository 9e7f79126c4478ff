// What the tabscrub tests share: running tabscrub (plainly, under the limited
// runner, or killed at a chosen system call), the tables they feed it, and
// the checks of what a run left behind.
#ifndef BAKE_TESTS_SUPPORT_SCRUB_TEST_SUPPORT_H_
#define BAKE_TESTS_SUPPORT_SCRUB_TEST_SUPPORT_H_

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/types.h>
#endif

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace scrubtest {

using Names = std::vector<std::string>;

testsupport::RunResult Scrub(const std::string& cwd, const std::vector<std::string>& args);

std::string WithoutQuotes(std::string text);
// `size` bytes covering every byte value, with a quotation mark at every
// seventh place and at both ends of each 100-byte block.
std::string Table(size_t size);

// A refused or failed run: exit status 1, nothing on standard output and
// `message` on standard error.
void ExpectFailure(const testsupport::RunResult& run, const std::string& message);

#ifndef _WIN32
// The POSIX runners: users, resource limits and kill points (see
// tabscrub/CMakeLists.txt; Windows has neither such limits nor such users).

// Exit status of the helper runners when they could not set up their conditions.
inline constexpr int kRunnerSetupFailed = 125;
// Exit status of the kill-point runner when it killed tabscrub at the point.
inline constexpr int kKilledAtPoint = 124;
inline constexpr uid_t kNobody = 65534;

// Runs tabscrub through the limited runner; `limits` are the runner's options.
testsupport::RunResult ScrubLimited(const std::string& cwd, std::vector<std::string> limits,
                                    const std::vector<std::string>& args);
// Runs tabscrub and kills it on entering its `count`th `call` (see kill_point_run.cpp).
testsupport::RunResult ScrubKilledAt(const std::string& cwd, const std::string& call, long count,
                                     const std::vector<std::string>& args);

struct stat Stat(const std::string& path);
bool IsRoot();
#endif

}  // namespace scrubtest

#endif  // BAKE_TESTS_SUPPORT_SCRUB_TEST_SUPPORT_H_
