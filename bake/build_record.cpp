// The build state during a round (build_record.h).
#include "bake/build_record.h"

#include "bake/content_hash.h"
#include "bake/run_files.h"
#include "platform/file_stamp.h"
#include "platform/whole_file.h"

namespace bake {

// Starts a round: the round's program hash cache is emptied, so programs rebuilt between watched
// rounds are hashed afresh, and the path is kept for Record's saves.
std::string BuildRecord::Load(const std::string& path) {
  path_ = path;
  program_hashes_.clear();
  return state_.Load(path);
}

std::string BuildRecord::HashOfProgram(const std::string& path) {
  auto found = program_hashes_.find(path);
  // Only the first call for a path in a round does the work; later calls return the cached hash.
  if (found != program_hashes_.end()) return found->second;
  const platform::FileStamp stamp = platform::StampOfFile(path);
  std::string hash;
  const auto known = state_.programs.find(path);
  // A kept stamp with the same size and time reuses the kept hash without reading the file.
  if (stamp.exists && known != state_.programs.end() && known->second.size == stamp.size &&
      known->second.time == stamp.modified) {
    hash = known->second.hash;
  } else {
    std::string bytes;
    int error = 0;
    // A read failure gives the fixed text "unreadable" in place of a content hash.
    hash = platform::ReadWholeFile(path, &bytes, &error) ? HashOf(bytes) : std::string("unreadable");
    // Only an existing file's stamp is kept.
    if (stamp.exists) state_.programs[path] = ProgramStamp{stamp.size, stamp.modified, hash};
  }
  program_hashes_[path] = hash;
  return hash;
}

bool BuildRecord::TakeUnchanged(Job* job, const std::string& database) const {
  const auto recorded = state_.builders.find(std::string(job->info->program));
  // A builder with no entry, or whose inputs fingerprint differs, must run.
  if (recorded == state_.builders.end() || recorded->second.inputs != job->inputs) return false;
  const platform::FileStamp stamp = platform::StampOfFile(database);
  // The size is compared first, so a database of another size is not read and hashed.
  if (!stamp.exists || stamp.size != recorded->second.database_size ||
      HashOf(ReadOrEmpty(database)) != recorded->second.database_hash) {
    return false;
  }
  // The job takes the recorded messages and findings, so it reports as when it last ran.
  job->status = Status::kUnchanged;
  job->has_database = true;
  job->database_size = stamp.size;
  job->messages = recorded->second.messages;
  job->findings = recorded->second.findings;
  return true;
}

bool BuildRecord::Record(const Job& job, const std::string& bytes) {
  // Workers finish at once: the lock keeps their map updates and file writes one at a time.
  std::lock_guard<std::mutex> lock(mutex_);
  BuilderState& entry = state_.builders[std::string(job.info->program)];
  entry.inputs = job.inputs;
  entry.database_hash = HashOf(bytes);
  entry.database_size = bytes.size();
  entry.messages = job.messages;
  entry.findings = job.findings;
  entry.missing = job.missing;
  return state_.Save(path_);
}

}  // namespace bake
