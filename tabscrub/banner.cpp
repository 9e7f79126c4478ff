/*
 * Builds the banner: the title and the version on one line, padded so the version ends at column
 * 79, followed by the notes and usage.
 */
#include "tabscrub/banner.h"

#include <cassert>
#include <string_view>

namespace tabscrub {
namespace {

constexpr std::string_view kTitle = "tabscrub - removes quotation marks from tab-separated tables";
constexpr std::string_view kVersion = "v 1.2";
// The column (counted from 1) in which the version's last character stands.
constexpr size_t kVersionEndColumn = 79;

constexpr std::string_view kNotesAndUsage =
    " Removes every double quotation mark (hex 22) from one file, in place.\n"
    " The old content is kept as \"<input file>.bak\" unless -nobak is given.\n"
    " The rewritten file keeps its time stamps.\n"
    "\n"
    "Usage:\n"
    "tabscrub[.exe] <input file> [-nobak]\n"
    "\n";

}  // namespace

std::string BannerText() {
  // This also keeps the padding subtraction below from wrapping around and guarantees at least one
  // space.
  static_assert(kTitle.size() + 1 + kVersion.size() <= kVersionEndColumn,
                "the title must leave room for the version");
  std::string text(kTitle);
  // The title has 60 characters and the version 5, so 79 - 5 - 60 = 14 spaces.
  text.append(kVersionEndColumn - kVersion.size() - kTitle.size(), ' ');
  text.append(kVersion);
  assert(text.size() == kVersionEndColumn);
  // The line feed is added after the check, so it is not counted in the column width.
  text.push_back('\n');
  text.append(kNotesAndUsage);
  return text;
}

}  // namespace tabscrub
