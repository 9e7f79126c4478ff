// The new content of a table, written beside it and moved over it whole.
//
// The bytes go to a temporary file in the table's own folder, named
// ".tabscrub-<process>-<count>.tmp", created exclusively (never through a link,
// never a name another run holds) and locked for as long as the run lives.
// MoveTo renames it over the table in one step, so the table is always either
// the old file or the whole new one. A file not moved into place is removed
// when the object goes; one left by a run that was killed stays unlocked, and
// the next run in that folder removes it before it writes (RemoveStaleFiles),
// so it neither blocks that run nor takes the disk space it needs. The lock
// tells a stale file from one a live run in the same folder is still writing.
#ifndef BAKE_TABSCRUB_REPLACEMENT_FILE_H_
#define BAKE_TABSCRUB_REPLACEMENT_FILE_H_

#include <string>

#include "platform/system_file.h"

namespace tabscrub {

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();  // removes the temporary file unless it was moved into place
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the temporary file in `folder` (empty for the current folder, else
  // ending in a directory separator) with the given permissions.
  int Create(const std::string& folder, platform::FilePermissions permissions);
  // The temporary file, for writing.
  platform::SystemFile& file() { return file_; }
  // The temporary file's path while there is one.
  const std::string& path() const { return path_; }
  // Renames the temporary file to `destination`, replacing what stood there.
  // Call after everything is written and synced: the file is closed afterwards
  // without a further check.
  int MoveTo(const std::string& destination);

 private:
  platform::SystemFile file_;
  std::string path_;
};

// Removes the temporary files that killed runs left in `folder` (same form as
// for Create); files that live runs hold, and anything else, stay. Best effort:
// what cannot be removed stays for a later run.
void RemoveStaleFiles(const std::string& folder);

}  // namespace tabscrub

#endif  // BAKE_TABSCRUB_REPLACEMENT_FILE_H_
