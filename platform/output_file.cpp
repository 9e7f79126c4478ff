// OutputFile, the same on every system: the bytes go to a file of this
// process's own beside the destination, which then replaces the destination
// in one step (rename, or MoveFileEx on Windows).
#include "platform/output_file.h"

#include <atomic>

#include "platform/process.h"

namespace platform {

namespace {
std::atomic<unsigned> temp_counter{0};
// Tries at most this many temporary names before giving up.
constexpr int kMaxAttempts = 100;
}  // namespace

OutputFile::~OutputFile() { Abandon(); }

std::string OutputFile::NextTemporaryPath() const {
  // The process id keeps builders that share an output folder apart; the
  // counter keeps the files of one process apart.
  return path_ + ".tmp" + std::to_string(CurrentProcessId()) + "-" +
         std::to_string(temp_counter.fetch_add(1));
}

bool OutputFile::Create(const std::string& path) {
  Abandon();
  path_ = path;
  error_ = 0;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    temp_path_ = NextTemporaryPath();
    error_ = file_.Create(temp_path_);
    if (error_ == 0) return true;
    if (!IsFileExisting(error_)) break;
  }
  temp_path_.clear();
  return false;
}

bool OutputFile::Write(const void* data, size_t size) {
  if (!file_.is_open()) {
    if (error_ == 0) error_ = FileNotOpenError();
    return false;
  }
  error_ = file_.WriteAll(static_cast<const char*>(data), size);
  if (error_ != 0) {
    Abandon();
    return false;
  }
  return true;
}

bool OutputFile::Commit() {
  if (!file_.is_open()) {
    if (error_ == 0) error_ = FileNotOpenError();
    return false;
  }
  error_ = file_.Close();
  if (error_ == 0) error_ = MoveOutputOver(temp_path_, path_);
  if (error_ != 0) {
    RemoveFile(temp_path_);
    temp_path_.clear();
    return false;
  }
  temp_path_.clear();
  return true;
}

void OutputFile::Abandon() {
  file_.Close();
  if (!temp_path_.empty()) {
    RemoveFile(temp_path_);
    temp_path_.clear();
  }
}

std::string OutputFile::ErrorText() const { return platform::ErrorText(error_); }

}  // namespace platform
