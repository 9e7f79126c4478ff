// What every OutputFile shares, whichever system writes the file: the
// temporary file's name, its removal when the object goes, and the text of
// its error.
#include "platform/output_file.h"

#include <atomic>

#include "platform/process.h"

namespace platform {

namespace {
std::atomic<unsigned> temp_counter{0};
}  // namespace

OutputFile::~OutputFile() { Abandon(); }

std::string OutputFile::NextTemporaryPath() const {
  // The process id keeps builders that share an output folder apart; the
  // counter keeps the files of one process apart.
  return path_ + ".tmp" + std::to_string(CurrentProcessId()) + "-" +
         std::to_string(temp_counter.fetch_add(1));
}

std::string OutputFile::ErrorText() const { return platform::ErrorText(error_); }

}  // namespace platform
