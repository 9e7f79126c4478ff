#include "buildlib/registry_file_writer.h"

#include "platform/process.h"

namespace buildlib {

void RegistryFileWriter::Write(PlacedRegistry& registry, const std::string& path) {
  written_ = out_.Create(path) && registry.WriteTo([this](const char* data, size_t size) {
    return !cancelled_.load(std::memory_order_relaxed) && out_.Write(data, size);
  });
}

void RegistryFileWriter::Start(PlacedRegistry& registry, const std::string& path) {
  Cancel();
  cancelled_ = false;
  written_ = false;
  started_ = true;
  const bool apart = thread_.Start([this, &registry, path] {
    platform::MakeThisAHelperThread();
    Write(registry, path);
  });
  if (!apart) Write(registry, path);
}

void RegistryFileWriter::Cancel() {
  if (!started_) return;
  started_ = false;
  cancelled_ = true;
  thread_.Wait();
  out_.Abandon();
}

bool RegistryFileWriter::Finish(std::string* error) {
  thread_.Wait();
  started_ = false;
  if (written_ && out_.Commit()) return true;
  *error = thread_.ran_out_of_memory() ? "out of memory" : out_.ErrorText();
  out_.Abandon();
  return false;
}

}  // namespace buildlib
