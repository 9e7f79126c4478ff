// RegistryFileWriter: writes a placed registry (RunContext's last registry)
// into its file on a worker (platform/worker.h), while the builder goes on
// with its rows and its database.
//
// The bytes go to a temporary file beside the destination (see
// platform/output_file.h); Finish waits for them and puts the file in place,
// and a writing that is cancelled, or that never finishes, leaves nothing
// behind. A registry file is several times the size of its table: writing
// it beside the other work instead of after it is a large part of a run's
// time.
#ifndef BAKE_BUILDLIB_REGISTRY_FILE_WRITER_H_
#define BAKE_BUILDLIB_REGISTRY_FILE_WRITER_H_

#include <atomic>
#include <string>

#include "buildlib/run_context.h"
#include "platform/output_file.h"
#include "platform/worker.h"

namespace buildlib {

class RegistryFileWriter {
 public:
  RegistryFileWriter() = default;
  ~RegistryFileWriter() { Cancel(); }
  RegistryFileWriter(const RegistryFileWriter&) = delete;
  RegistryFileWriter& operator=(const RegistryFileWriter&) = delete;

  // Begins writing `registry` as the file `path`, cancelling any writing
  // begun before. `registry` must stay until Cancel or Finish.
  void Start(PlacedRegistry& registry, const std::string& path);
  bool started() const { return started_; }
  // Stops the writing, if any, and removes its file.
  void Cancel();
  // Waits for the writing and puts the file in place. False with *error set
  // (the system's reason, or "out of memory") when it could not be written.
  bool Finish(std::string* error);

 private:
  void Write(PlacedRegistry& registry, const std::string& path);

  platform::Worker worker_{platform::Urgency::kWantedNext};
  bool started_ = false;  // a writing was begun
  std::atomic<bool> cancelled_{false};
  platform::OutputFile out_;
  bool written_ = false;  // set by the work, read after waiting for it
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_REGISTRY_FILE_WRITER_H_
