// Cleaning one file in place: the steps of a tabscrub run after the command line.
//
// The order of the steps decides what a failure leaves on disk: check the
// input (a plain file, not a symbolic link, that exists and is not empty),
// delete any old backup, give the input its second name "<input>.bak" (the
// backup is the old file itself, so it costs no space and keeps the file's
// times, owner and permissions), open it there, note its times, write the
// content without quotation marks (read in blocks of 100 bytes) to a new
// temporary file in the same folder with the input's permission bits, give it
// the noted times, sync it to the disk, rename it over the input, and delete
// the backup when asked. The table is thus always either the old file or the
// whole new one. The first failure ends the run:
//   input missing, unreadable, empty, a link, or path too long: nothing changed;
//   old backup cannot be deleted: nothing changed;
//   backup name cannot be given: the old backup is gone, the input is unchanged;
//   any later step: the input unchanged, the backup holding the same content,
//     the temporary file removed.
// A killed run leaves at most its temporary file beside those two, which the
// next run in the folder removes; that run starts again from the complete old
// table. The backup is deleted only after the new file is in place.
#ifndef BAKE_TABSCRUB_SCRUB_H_
#define BAKE_TABSCRUB_SCRUB_H_

#include <cstddef>
#include <string>

namespace tabscrub {

// Longest input path accepted, in bytes: with ".bak" and a terminator the
// backup name must fit in 260 characters, the path limit of the desktop build,
// so a table cleaned here can be cleaned there too.
inline constexpr size_t kMaxInputPathLength = 255;
// The copy reads the backup in blocks of this many bytes.
inline constexpr size_t kBlockSize = 100;
// Appended to the input path to name the backup.
inline constexpr char kBackupSuffix[] = ".bak";

struct ScrubResult {
  enum class Outcome {
    kDone,        // the file was rewritten
    kEmptyInput,  // the input holds no bytes; nothing was changed
    kFailed,      // a step failed; `message` names it
  };
  Outcome outcome = Outcome::kDone;
  // For kFailed: the text for the user, ending in a line feed. For
  // kEmptyInput: the notice "File "<input>" is empty.", without a line feed.
  std::string message;
};

// Removes every quotation mark from the file at `input`, keeping the previous
// content as `input` + ".bak" unless `delete_backup`, and gives the rewritten
// file the time stamps the file had before (all that platform::FileTimes keeps).
ScrubResult ScrubFile(const std::string& input, bool delete_backup);

}  // namespace tabscrub

#endif  // BAKE_TABSCRUB_SCRUB_H_
