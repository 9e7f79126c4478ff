// bake's own files in the output folder, and moving databases in
// (output_folder.h).
#include "bake/output_folder.h"

#include <filesystem>
#include <utility>

#include "bake/run_files.h"
#include "platform/file_stamp.h"
#include "platform/output_file.h"
#include "platform/system_file.h"

namespace bake {

namespace fs = std::filesystem;

// own_ is computed from out_, which works only because out_ is declared before own_, and members
// are initialised in declaration order.
OutputFolder::OutputFolder(std::string out, std::string shown)
    : out_(std::move(out)), shown_(std::move(shown)), own_(Joined(out_, ".bake")) {}

bool OutputFolder::Prepare(SetUpTrouble* trouble) const {
  std::error_code error;
  // Both of bake's folders are tested for links before create_directories runs, so a planted link
  // is refused rather than created through.
  for (const std::string own : {".bake", ".bake/logs"}) {
    if (fs::is_symlink(Joined(out_, own), error)) {
      trouble->Say(Joined(shown_, own) + " is a link; bake writes its own files only inside " +
                   shown_ + ": remove the link");
      return false;
    }
  }
  fs::create_directories(Own("logs"), error);
  // Without a creation error, the extra is_directory test still refuses an OUT that is not a
  // folder.
  if (error || !fs::is_directory(out_)) {
    trouble->Say("can't use the output folder \"" + out_ + "\": " +
                 (error ? error.message() : std::string("not a folder")));
    return false;
  }
  return true;
}

std::string OutputFolder::Own(std::string_view name) const { return Joined(own_, name); }

std::string OutputFolder::ShownOwn(std::string_view name) const {
  return Joined(Joined(shown_, ".bake"), name);
}

std::string OutputFolder::Database(const BuilderInfo& info) const {
  return Joined(out_, info.database);
}

void OutputFolder::Publish(Job* job, BuildRecord* record) const {
  const BuilderInfo& info = *job->info;
  // The log is written before the status test, so a builder that failed still leaves its standard
  // output in logs/.
  const std::string stdout_text = ReadOrEmpty(Joined(job->work, "stdout.txt"));
  // The log: the builder's standard output, whole, replaced in one step.
  platform::OutputFile log;
  const std::string log_path = Joined(Own("logs"), std::string(info.program) + ".log");
  if (log.Create(log_path) && log.Write(stdout_text.data(), stdout_text.size())) log.Commit();

  const std::string target = Database(info);
  // A builder that wrote no database leaves the target untouched. The aside then mentions the
  // earlier database only if one is there.
  if (job->status != Status::kWritten) {
    if (platform::StampOfFile(target).exists) {
      job->aside = std::string(info.database) + " of an earlier run kept";
    }
    return;
  }
  const std::string written = Joined(Joined(job->work, "out"), info.database);
  // The bytes are read before the move, because the file is no longer at `written` afterwards; the
  // record is made from them.
  const std::string bytes = ReadOrEmpty(written);
  const int moved = platform::MoveOutputOver(written, target);
  if (moved != 0) {
    job->status = Status::kFailed;
    job->has_database = false;
    job->reason = "can't move its database into " + shown_ + ": " + platform::ErrorText(moved);
    return;
  }
  // A failed record does not fail the builder, because its database is already in place.
  if (!record->Record(*job, bytes)) {
    job->aside = "its state could not be recorded: it runs again next time";
  }
}

}  // namespace bake
