// The program frame every builder shares: the command line, the usage
// banner, the order "build the tables, then save", and writing the database.
//
// The only argument is the output directory. It gets the system's directory
// separator appended unless it ends in one (platform::WithDirectorySeparator:
// '/' on POSIX, where a trailing '\' is turned into '/'; '\' on Windows,
// where a trailing '/' is accepted too); an empty argument is
// refused rather than taken as the file system's root. The container saves the
// database whole or not at all, and refuses it when its main chunk is too long
// for the game's reader (container::SaveDatabaseFile); the frame words the
// outcome in the family's own messages.
//
// Two families of builders run in this frame: the table builders (their
// tables go through the converter) and the direct-table builders (they cut
// their tables themselves). The families have always ended with different
// statuses and worded their messages differently; those differences are
// FrameConventions, data the steps read, not separate steps.
#ifndef BAKE_BUILDLIB_BUILDER_FRAME_H_
#define BAKE_BUILDLIB_BUILDER_FRAME_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "buildlib/record_archive.h"
#include "buildlib/run_context.h"
#include "buildlib/table_header.h"
#include "buildlib/work_in_hand.h"
#include "container/database_file.h"

namespace buildlib {

struct BuilderBanner {
  const char* title;                  // e.g. "Levers database builder.\n"
  std::span<const char* const> credits;  // each ending in "\n"
  const char* program;                // the program's name, e.g. "switchbake"
};

// The exit status for a wrong command line (255 as a process status).
constexpr int kUsageStatus = -1;
// The exit status when the database could not be written.
constexpr int kSaveFailedStatus = 1;

// Where a family's save messages go.
enum class MessageStream : uint8_t { kStandardOutput, kStandardError };

// What differs between the families. Texts hold named slots filled in when
// printed: {program} (the program's name), {suffix} (the system's program
// file suffix: ".exe" on Windows, none on POSIX), {file} (the database file's
// name), {path} (its full path), {reason} (the system's description of a
// failure), {size} and {limit} (byte counts).
struct FrameConventions {
  const char* usage_lines;         // after the banner's title and credits
  int usage_status;                // wrong argument count
  const char* empty_path_message;  // on standard error, after the banner
  int empty_path_status;
  MessageStream save_messages;     // where the two save messages go
  const char* write_failed_message;
  // On standard error after write_failed_message, for a family whose own
  // message names neither the file nor that it is the output; null for none.
  const char* write_failed_detail;
  const char* too_large_message;
  int save_failed_status;
  // Created empty in the current directory once a save was tried, whether
  // it succeeded or not; null for none.
  const char* empty_file_after_save;
  // The family's exit statuses as "--help" lists them, one line each.
  const char* exit_statuses;
};

// The table builders' conventions.
extern const FrameConventions kTableBuilderConventions;

// A builder as the frame sees it.
struct ProgramFrame {
  BuilderBanner banner;
  const char* database_file;  // may be null when the builder saves by itself
  const FrameConventions* conventions;
  // The tables it reads from the current directory, for "--help".
  std::vector<std::string> tables;
};

// Runs the steps every builder shares: answers "--help" and "--version"
// (exit status 0, nothing built), checks the command line (when it is wrong:
// the banner, and on standard error where the help is), calls
// `build_tables` with the run's console sink, to say everything through it
// (an exit status ends the run there, nothing saved; none goes on), which
// tells `work` which table it reads, and then `save` with the same sink and
// the output directory (false: it could not save). A run that runs out of memory
// ends with the message of WorkInHand and kOutOfMemoryStatus, nothing saved.
// Returns the process exit status.
int RunFrame(int argc, const char* const* argv, const ProgramFrame& program,
             const std::function<std::optional<int>(MessageSink& sink, WorkInHand& work)>& build_tables,
             const std::function<bool(MessageSink& sink, const std::string&)>& save);

// Runs a table builder: checks the command line, calls `build_tables` with
// the run's context and what it works on (see RunFrame) and then, unless the run stopped or a table failed,
// `save` with the output directory. Returns the process exit status.
// `serialize`, when given, is called first, unless the run stopped or a table
// failed, while the last registry file is written beside it: it serialises
// the database in memory for `save` to write. `database_file` and `tables`
// name what it writes and reads in its help.
int RunBuilder(int argc, char** argv, const BuilderBanner& banner,
               const std::function<void(RunContext&, WorkInHand&)>& build_tables,
               const std::function<void()>& serialize,
               const std::function<int(MessageSink& sink, const std::string&)>& save,
               const char* database_file = nullptr, std::vector<std::string> tables = {});

// The output directory as the builders use it: ending in the directory separator.
std::string OutputDirectory(const std::string& argument);

// The version of every database's archive.
constexpr int32_t kDatabaseVersion = 1;

// Says "Saving database.\n" to `sink`, lets `write_lists` serialise the lists into a
// version-1 archive and writes it to output_directory + file_name.
// 1 on success; 0 after reporting why the file could not be written. A
// database whose main chunk the container's readers would refuse (see
// container::kMaxTopLevelChunk) is not written: it would read back as empty lists.
int SaveDatabase(MessageSink& sink, const std::string& output_directory, const char* file_name,
                 const std::function<void(ChunkArchive&)>& write_lists);
// The same with a family's messages.
int SaveDatabase(MessageSink& sink, const std::string& output_directory, const char* file_name,
                 const FrameConventions& conventions,
                 const std::function<void(ChunkArchive&)>& write_lists);
// The same for a database serialised beforehand (container::SerializeDatabase,
// version 1).
int SaveDatabase(MessageSink& sink, const std::string& output_directory, const char* file_name,
                 container::DatabaseImage& image);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_BUILDER_FRAME_H_
