// tabscrub: removes the quotation marks a spreadsheet puts around cells from
// one table file, in place, keeping a backup.
//
// Errors and the empty-file notice go to standard error exactly as the
// desktop build shows them in its message boxes (every error text ends in a
// line feed, the notice does not); the exit status is 1 for them and 0
// otherwise.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>

#include "platform/console.h"
#include "platform/file_size_signal.h"
#include "platform/program_help.h"
#include "tabscrub/banner.h"
#include "tabscrub/command_line.h"
#include "tabscrub/scrub.h"

namespace {

const platform::ProgramHelp kHelp = {
    .program = "tabscrub",
    .summary = "removes the quotation marks a spreadsheet puts around cells from one table file.",
    .usages = {"tabscrub <table file> [-nobak]"},
    .details = "Without arguments it shows its banner. A second argument \"-nobak\" or \"-bak\" (any "
               "case) deletes\nthe backup after a successful run; any other is ignored.\n",
    .reads = "  the table file named\n",
    .writes = "  the same file, cleaned in place, with its earlier time stamps; the old content\n"
              "  as \"<table file>.bak\" beside it, deleted afterwards with -nobak\n",
    .exit_statuses = "  0  the file was cleaned, or the banner was shown\n"
                     "  1  the file was empty, or could not be read or written\n",
    .version_note = "The banner's \"v 1.2\" is the quote stripper's own version, as its banner has\n"
                    "always shown it; the version above is the toolkit's, the same for every program.\n",
};

}  // namespace

int main(int argc, char** argv) {
  if (std::optional<int> status = platform::AnswerHelpOrVersion(argc, argv, kHelp)) return *status;
  // Past a file size limit a write must fail as on a full disk, so that the
  // run reports it and removes its temporary file.
  platform::IgnoreFileSizeSignal();
  // A program started with no argument vector at all (argc 0) is treated as
  // one started without arguments.
  const size_t count = argc > 1 ? static_cast<size_t>(argc - 1) : 0;
  const char* const* args = argc > 1 ? argv + 1 : nullptr;
  const tabscrub::CommandLine line =
      tabscrub::ParseCommandLine(std::span<const char* const>(args, count));
  if (line.show_banner) {
    const std::string banner = tabscrub::BannerText();
    std::fwrite(banner.data(), 1, banner.size(), stdout);
    const int status = std::fflush(stdout) == 0 ? 0 : 1;
    // The banner's bytes are the quote stripper's own; where to learn more
    // is said on standard error after it.
    platform::WriteError(platform::HelpHint(kHelp.program));
    return status;
  }
  const tabscrub::ScrubResult result = tabscrub::ScrubFile(line.input, line.delete_backup);
  if (result.outcome != tabscrub::ScrubResult::Outcome::kDone) {
    platform::WriteError(result.message);
    return 1;
  }
  return 0;
}
