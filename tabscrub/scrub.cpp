#include "tabscrub/scrub.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/paths.h"
#include "platform/system_file.h"
#include "tabscrub/quote_filter.h"
#include "tabscrub/replacement_file.h"

namespace tabscrub {
namespace {

// The messages users know from the desktop build. Each "%s" takes one path in
// order; a failure appends kFailureSuffix and the system's error code.
constexpr char kOpenInputFailed[] = "Could not open input file: \"%s\"\nCreateFile";
constexpr char kSizeFailed[] = "Could not get input file size, GetFileSize";
constexpr char kInputEmpty[] = "File \"%s\" is empty.";
constexpr char kDeleteBackupFailed[] = "Could not delete back file \"%s\" \nDeleteFile";
constexpr char kMoveFailed[] = "Could not move file \"%s\" to \"%s\"\nMoveFile";
constexpr char kGetTimesFailed[] = "Could not get file time from: \"%s\"\nGetFileTime";
constexpr char kOpenOutputFailed[] = "Could not open output file: \"%s\"\nCreateFile";
constexpr char kReadFailed[] = "Could not read input file: \"%s\"\nReadFile";
constexpr char kWriteFailed[] = "Could not write output file: \"%s\"\nWriteFile";
constexpr char kSetTimesFailed[] = "Could not set file time for: \"%s\"\nSetFileTime";
constexpr char kPathTooLong[] = "Input file path is longer than %s characters: \"%s\"";
constexpr char kInputIsLink[] =
    "Input file \"%s\" is a symbolic link: run tabscrub on the file it points to.";
constexpr char kFailureSuffix[] = " failed: GetLastError returned ";

// Replaces each "%s" of `format` by the next of `args`.
std::string Format(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string text;
  auto arg = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && arg != args.end()) {
      text.append(*arg++);
      ++i;
    } else {
      text.push_back(format[i]);
    }
  }
  return text;
}

ScrubResult Refused(ScrubResult::Outcome outcome, std::string text) {
  text.push_back('\n');
  return ScrubResult{outcome, std::move(text)};
}

ScrubResult Failed(std::string_view format, std::initializer_list<std::string_view> args,
                   int error) {
  return Refused(ScrubResult::Outcome::kFailed,
                 Format(format, args) + kFailureSuffix + std::to_string(error));
}

// The folder part of `path`, ending in its separator, or empty for the current folder.
std::string FolderOf(const std::string& path) { return path.substr(0, platform::FileNameStart(path)); }

}  // namespace

ScrubResult ScrubFile(const std::string& input, bool delete_backup) {
  if (input.size() > kMaxInputPathLength) {
    return Refused(ScrubResult::Outcome::kFailed,
                   Format(kPathTooLong, {std::to_string(kMaxInputPathLength), input}));
  }

  // The input must be a file of its own that holds something before anything
  // on disk changes.
  platform::FilePermissions permissions = 0;
  {
    platform::SystemFile file;
    if (int error = file.OpenForReading(input)) {
      if (platform::IsLinkRefused(error) && platform::IsLink(input)) {
        return Refused(ScrubResult::Outcome::kFailed, Format(kInputIsLink, {input}));
      }
      return Failed(kOpenInputFailed, {input}, error);
    }
    uint64_t size = 0;
    int error = file.Size(&size);
    if (error == 0) error = file.Permissions(&permissions);
    if (error != 0) {
      return Failed(kSizeFailed, {}, error);
    }
    // The notice is shown as it stands: unlike the error texts it has no line
    // feed of its own.
    if (size == 0) return ScrubResult{ScrubResult::Outcome::kEmptyInput, Format(kInputEmpty, {input})};
  }

  const std::string backup = input + kBackupSuffix;
  if (int error = platform::RemoveFile(backup); error != 0 && !platform::IsFileNotFound(error)) {
    return Failed(kDeleteBackupFailed, {backup}, error);
  }
  // The backup is the old file itself under a second name: the table keeps
  // its name until the whole new content replaces it.
  if (int error = platform::LinkFile(input, backup)) return Failed(kMoveFailed, {input, backup}, error);

  const std::string folder = FolderOf(input);
  {
    platform::SystemFile source;
    if (int error = source.OpenForReading(backup)) {
      return Failed(kOpenInputFailed, {backup}, error);
    }
    platform::FileTimes times;
    if (int error = source.ReadTimes(&times)) return Failed(kGetTimesFailed, {input}, error);

    // A killed run's partial file would only take space this run may need.
    RemoveStaleFiles(folder);
    ReplacementFile target;
    if (int error = target.Create(folder, permissions)) {
      return Failed(kOpenOutputFailed, {input}, error);
    }

    char block[kBlockSize];
    for (;;) {
      size_t read = 0;
      if (int error = source.ReadBlock(block, kBlockSize, &read)) {
        return Failed(kReadFailed, {backup}, error);
      }
      size_t kept = StripQuotes(block, read, block);
      if (int error = target.file().WriteAll(block, kept)) {
        return Failed(kWriteFailed, {input}, error);
      }
      if (read < kBlockSize) break;
    }
    // The backup is the table under a second name, and Windows replaces no
    // file that is still open anywhere: the reading ends here.
    source.Close();
    if (int error = target.file().WriteTimes(times)) {
      return Failed(kSetTimesFailed, {input}, error);
    }
    // A write the system reports late (a full disk under delayed allocation)
    // must stop the run before the new file replaces the table; and the data
    // must be on the disk before its name is, or a power failure could leave
    // an empty table.
    if (int error = target.file().Sync()) return Failed(kWriteFailed, {input}, error);
    if (int error = target.MoveTo(input)) {
      return Failed(kMoveFailed, {target.path(), input}, error);
    }
  }
  platform::SyncFolder(folder.empty() ? "." : folder);

  // A failure to remove the backup costs nothing: the cleaned file is complete.
  if (delete_backup) platform::RemoveFile(backup);
  return ScrubResult{};
}

}  // namespace tabscrub
