#include "buildlib/builder_frame.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <string_view>
#include <utility>

#include "buildlib/console_sink.h"
#include "buildlib/finding.h"
#include "buildlib/run_context.h"
#include "buildlib/table_file_content.h"
#include "buildlib/table_loop.h"
#include "platform/program_help.h"
#include "platform/console.h"
#include "platform/file_size_signal.h"
#include "platform/working_memory.h"
#include "platform/paths.h"
#include "platform/private_file.h"
#include "platform/system_file.h"

namespace buildlib {

namespace {

// A message with its named slots ({name}) filled in; a slot without a value
// stays as written.
std::string FillSlots(std::string_view text,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> slots) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t open = text.find('{', at);
    size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) break;
    std::string_view name = text.substr(open + 1, close - open - 1);
    out.append(text.substr(at, open - at));
    const auto* slot = std::find_if(slots.begin(), slots.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    if (slot != slots.end()) out.append(slot->second);
    else out.append(text.substr(open, close + 1 - open));
    at = close + 1;
  }
  out.append(text.substr(std::min(at, text.size())));
  return out;
}

void Print(MessageSink& sink, MessageStream stream, const std::string& text) {
  if (stream == MessageStream::kStandardError) {
    sink.Err(text);
    return;
  }
  sink.Out(text);
  sink.FlushOut();
}

// An error message of the frame, printed where the family prints it: a
// finding either way (one printed on standard output is recorded only).
void PrintError(MessageSink& sink, MessageStream stream, const std::string& text) {
  if (stream == MessageStream::kStandardError) {
    sink.Tell(Finding::Error(), text);
    return;
  }
  Print(sink, stream, text);
  sink.Record(Finding::Error(), text);
}

void PrintBanner(MessageSink& sink, const BuilderBanner& banner, const FrameConventions& conventions) {
  std::string text = banner.title;
  for (const char* credit : banner.credits) text += credit;
  text += FillSlots(conventions.usage_lines,
                    {{"program", banner.program}, {"suffix", platform::kProgramSuffix}});
  Print(sink, MessageStream::kStandardOutput, text);
}

void CreateEmptyFile(const char* name) {
  // Made under a private name and renamed into place: a link or another
  // run's file standing at the name is replaced, never written through.
  // Not being able to leave this marker is not worth a message.
  std::string temp_name;
  int error = 0;
  std::FILE* file = platform::CreatePrivateFile(
      std::string(platform::kCurrentDirectoryPrefix) + "tempreg-", ".tmp", &temp_name, &error);
  if (file == nullptr) return;
  std::fclose(file);
  if (platform::MoveFileOver(temp_name, name) != 0) platform::RemoveFile(temp_name);
}

// A run that stopped ends where it is: after the tenth error the designer
// learns that nothing was saved (a conversion that stopped the run has said
// why).
int EndStoppedRun(RunContext& run) {
  if (run.stopped_at_error_limit()) {
    run.sink().Err("The run stopped at the tenth error; no database was written.\n");
  }
  return run.stop_status();
}

}  // namespace

std::string OutputDirectory(const std::string& argument) {
  return platform::WithDirectorySeparator(argument);
}


const FrameConventions kTableBuilderConventions = {
    // The program's file name as it is typed: "switchbake", or
    // "switchbake.exe" on Windows.
    .usage_lines = "\tUsage:\n\t  {program}{suffix} <output path>\n",
    .usage_status = kUsageStatus,
    .empty_path_message = "ERROR: The output path is empty: name the directory for the database.\n",
    .empty_path_status = kUsageStatus,
    .save_messages = MessageStream::kStandardError,
    .write_failed_message = "ERROR: Can't write the database \"{path}\": {reason}.\n",
    .write_failed_detail = nullptr,
    .too_large_message = "ERROR: Can't write the database \"{path}\": its lists take {size} bytes, "
                         "and database readers refuse {limit} bytes or more.\n",
    .save_failed_status = kSaveFailedStatus,
    .empty_file_after_save = nullptr,
    .exit_statuses = "  0    the database was written, also when tables were missing (their lists\n"
                     "       are empty) or errors were shown\n"
                     "  1    a table that is there could not be read or turned into records, or the\n"
                     "       database could not be written (an older database stays as it was)\n"
                     "  255  a wrong command line, an empty output path, or the run stopped at the\n"
                     "       tenth error or at a value the database cannot hold (nothing written)\n",
};

namespace {

// The help a builder prints, made from what the frame knows of it: its
// banner's title, its tables, its database file and its family's statuses.
platform::ProgramHelp HelpFor(const ProgramFrame& program) {
  platform::ProgramHelp help;
  help.program = program.banner.program;
  help.summary = program.banner.title;
  while (!help.summary.empty() && help.summary.back() == '\n') help.summary.pop_back();
  help.usages = {help.program + " <output path>"};
  help.reads = platform::HelpList("  the tables in the current directory:",
                                  {program.tables.begin(), program.tables.end()}, "   ");
  help.writes = "  <output path>/" +
                std::string(program.database_file != nullptr ? program.database_file : "the database") +
                ", whole or not at all\n";
  help.exit_statuses = program.conventions->exit_statuses;
  return help;
}

}  // namespace

int RunFrame(int argc, const char* const* argv, const ProgramFrame& program,
             const std::function<std::optional<int>(MessageSink& sink, WorkInHand& work)>& build_tables,
             const std::function<bool(MessageSink& sink, const std::string&)>& save) {
  const FrameConventions& conventions = *program.conventions;
  // Everything the run says goes through this one sink.
  ConsoleSink console;
  // Past a file size limit a write fails as on a full disk and is reported.
  platform::IgnoreFileSizeSignal();
  platform::PrepareWorkingMemory();
  if (std::optional<int> status = platform::AnswerHelpOrVersion(argc, argv, HelpFor(program))) {
    return *status;
  }
  // The banner's bytes are the builders' own; where to learn more is said
  // on standard error after it.
  if (argc != 2) {
    PrintBanner(console, program.banner, conventions);
    Print(console, MessageStream::kStandardError, platform::HelpHint(program.banner.program));
    return conventions.usage_status;
  }
  std::string argument = argv[1];
  if (argument.empty()) {
    PrintBanner(console, program.banner, conventions);
    const char* file = program.database_file != nullptr ? program.database_file : "";
    PrintError(console, MessageStream::kStandardError,
               FillSlots(conventions.empty_path_message, {{"file", file}}));
    Print(console, MessageStream::kStandardError, platform::HelpHint(program.banner.program));
    return conventions.empty_path_status;
  }
  WorkInHand work(program.banner.program);
  // Whatever the run held is released by the time the shortage is told:
  // its helper threads were waited for as it unwound.
  const auto out_of_memory = [&work, &console] {
    console.FlushOut();
    console.Tell(Finding::Error(work.table()), work.OutOfMemoryMessage());
    return kOutOfMemoryStatus;
  };
  try {
    if (std::optional<int> status = build_tables(console, work)) return *status;
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
  const std::string output_directory = OutputDirectory(argument);
  work.WritingDatabase(output_directory + (program.database_file != nullptr ? program.database_file : ""));
  bool saved = false;
  try {
    saved = save(console, output_directory);
  } catch (const std::bad_alloc&) {
    // The database is written whole or not at all: nothing of it is left.
    return out_of_memory();
  }
  if (conventions.empty_file_after_save != nullptr) CreateEmptyFile(conventions.empty_file_after_save);
  return saved ? 0 : conventions.save_failed_status;
}

int RunBuilder(int argc, char** argv, const BuilderBanner& banner,
               const std::function<void(RunContext&, WorkInHand&)>& build_tables,
               const std::function<void()>& serialize,
               const std::function<int(MessageSink& sink, const std::string&)>& save, const char* database_file,
               std::vector<std::string> tables) {
  const ProgramFrame program = {banner, database_file, &kTableBuilderConventions, std::move(tables)};
  return RunFrame(
      argc, argv, program,
      [&](MessageSink& sink, WorkInHand& work) -> std::optional<int> {
        RunContext run(sink);
        build_tables(run, work);
        // An error still held for its located line has none coming.
        FlushFindings();
        // Stopped or not, the last table converted leaves its registry. A
        // database that may be saved is serialised meanwhile; it is written
        // only if the registry could be.
        work.Writing(RunContext::LastRegistryFile(), "the registry file");
        run.StartKeepingLastRegistry();
        if (serialize && !run.stopped() && run.failed_tables() == 0) {
          // What converting the tables freed is handed back first: the
          // run's peak is then the records and their database, not also
          // what the tables left behind.
          platform::ReleaseFreedMemory();
          work.WritingDatabase(OutputDirectory(argv[1]) + (database_file != nullptr ? database_file : ""));
          serialize();
          work.Writing(RunContext::LastRegistryFile(), "the registry file");
        }
        run.KeepLastRegistry();
        if (run.stopped()) return EndStoppedRun(run);
        sink.FlushOut();
        if (!program.tables.empty() &&
            run.missing_tables() == static_cast<int>(program.tables.size())) {
          sink.Err(NoTablesLine(program.banner.program, program.tables));
        }
        sink.Err(run.WarningSummary());
        const int failed = run.failed_tables();
        if (failed > 0) {
          PrintError(sink, MessageStream::kStandardError,
                     "ERROR: No database was written: " + std::to_string(failed) +
                         (failed == 1 ? " table" : " tables") +
                         " could not be turned into records; an older database stays as it was.\n");
          return kSaveFailedStatus;
        }
        return std::nullopt;
      },
      [&](MessageSink& sink, const std::string& directory) { return save(sink, directory) != 0; });
}

int SaveDatabase(MessageSink& sink, const std::string& output_directory, const char* file_name,
                 const std::function<void(ChunkArchive&)>& write_lists) {
  return SaveDatabase(sink, output_directory, file_name, kTableBuilderConventions, write_lists);
}

namespace {

// Says "Saving database.\n", has `save_to` write the database at its path
// and reports what happened, in the family's words.
int SaveThrough(MessageSink& sink, const std::string& output_directory, const char* file_name,
                const FrameConventions& conventions,
                const std::function<container::SaveResult(const std::string& path)>& save_to) {
  Print(sink, MessageStream::kStandardOutput, "Saving database.\n");
  const std::string path = output_directory + file_name;
  const container::SaveResult saved = save_to(path);
  switch (saved.status) {
    case container::SaveStatus::kSaved:
      return 1;
    case container::SaveStatus::kTooLarge:
      PrintError(sink, conventions.save_messages,
                 FillSlots(conventions.too_large_message,
                      {{"path", path},
                       {"file", file_name},
                       {"size", std::to_string(saved.main_size)},
                       {"limit", std::to_string(container::kMaxTopLevelChunk)}}));
      return 0;
    case container::SaveStatus::kWriteFailed:
      break;
  }
  const auto filled = [&](const char* message) {
    return FillSlots(message, {{"path", path}, {"file", file_name}, {"reason", saved.reason}});
  };
  if (conventions.write_failed_detail != nullptr) {
    // The family's own line says too little to be the finding: its detail is.
    Print(sink, conventions.save_messages, filled(conventions.write_failed_message));
    PrintError(sink, MessageStream::kStandardError, filled(conventions.write_failed_detail));
  } else {
    PrintError(sink, conventions.save_messages, filled(conventions.write_failed_message));
  }
  return 0;
}

}  // namespace

int SaveDatabase(MessageSink& sink, const std::string& output_directory, const char* file_name,
                 container::DatabaseImage& image) {
  return SaveThrough(sink, output_directory, file_name, kTableBuilderConventions,
                     [&](const std::string& path) { return container::SaveDatabaseImage(path, image); });
}

int SaveDatabase(MessageSink& sink, const std::string& output_directory, const char* file_name,
                 const FrameConventions& conventions,
                 const std::function<void(ChunkArchive&)>& write_lists) {
  return SaveThrough(sink, output_directory, file_name, conventions, [&](const std::string& path) {
    return container::SaveDatabaseFile(path, kDatabaseVersion, write_lists);
  });
}

}  // namespace buildlib
