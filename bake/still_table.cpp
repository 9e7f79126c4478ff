#include "bake/still_table.h"

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "bake/content_hash.h"
#include "platform/child_process.h"
#include "platform/file_stamp.h"
#include "platform/system_file.h"
#include "platform/whole_file.h"

namespace bake {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How long a table must not have changed before it is read.
constexpr auto kStill = 1s;
// A table that never holds still this long is read as it is (the check
// after its builder ran still catches a change).
constexpr auto kLongestWait = 60s;
// A read is tried again after a pause of this long: up to
// kMostUnreadableReads times when the table could not be read (then the
// error is the answer), up to kMostChangingReads times (four seconds) when it
// changed while it was read (then the last read is taken).
constexpr int kPauseMilliseconds = 200;
constexpr int kMostUnreadableReads = 5;
constexpr int kMostChangingReads = 20;

// How long ago the file changed, by the file system's clock; kStill when
// that cannot be told (a missing table is not waited for).
fs::file_time_type::duration Age(const std::string& path) {
  std::error_code error;
  const fs::file_time_type changed = fs::last_write_time(path, error);
  if (error) return kStill;
  return fs::file_time_type::clock::now() - changed;
}

// Waits until the table has not changed for kStill: by its time stamp, or,
// for a stamp in the future (a clock set wrong), as watched from here.
void WaitUntilStill(const std::string& path, const std::string& shown,
                    const std::function<void(const std::string&)>& say) {
  const auto age = Age(path);
  if (age >= kStill) return;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f",
                std::chrono::duration<double>(std::max(age, decltype(age)::zero())).count());
  say("bake: " + shown + " changed " + text + " s ago; waiting for it to hold still\n");
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point still_since = start;
  platform::FileStamp seen = platform::StampOfFile(path);
  while (Clock::now() - start < kLongestWait) {
    platform::SleepMilliseconds(100);
    const platform::FileStamp now = platform::StampOfFile(path);
    if (now != seen) {
      seen = now;
      still_since = Clock::now();
    } else if (Age(path) >= kStill || Clock::now() - still_since >= kStill) {
      return;
    }
  }
}

}  // namespace

std::optional<std::string> ReadStillTable(const std::string& path, const std::string& shown,
                                          const std::function<void(const std::string&)>& say,
                                          std::string* error) {
  WaitUntilStill(path, shown, say);
  for (int attempt = 0;; ++attempt) {
    const platform::FileStamp before = platform::StampOfFile(path);
    std::string bytes;
    int code = 0;
    const bool read = platform::ReadSharedFile(path, &bytes, &code);
    if (!read) {
      if (platform::IsFileNotFound(code)) return std::nullopt;
      if (attempt >= kMostUnreadableReads) {
        *error = platform::ErrorText(code);
        return std::nullopt;
      }
    } else if (platform::StampOfFile(path) == before && before.exists) {
      return bytes;
    } else if (attempt >= kMostChangingReads) {
      return bytes;
    }
    platform::SleepMilliseconds(kPauseMilliseconds);
  }
}

bool TableDiffers(const std::string& path, bool present, const std::string& hash) {
  std::string now;
  int code = 0;
  if (!platform::ReadSharedFile(path, &now, &code)) return present || !platform::IsFileNotFound(code);
  return !present || HashOf(now) != hash;
}

}  // namespace bake
