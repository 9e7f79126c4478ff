#include "buildlib/registry_file_writer.h"

#include "platform/process.h"

namespace buildlib {

void RegistryFileWriter::Start(PlacedRegistry& registry, const std::string& path) {
  Cancel();
  cancelled_ = false;
  written_ = false;
  thread_ = std::thread([this, &registry, path] {
    platform::MakeThisAHelperThread();
    written_ = out_.Create(path) && registry.WriteTo([this](const char* data, size_t size) {
      return !cancelled_.load(std::memory_order_relaxed) && out_.Write(data, size);
    });
  });
}

void RegistryFileWriter::Join() {
  if (thread_.joinable()) thread_.join();
}

void RegistryFileWriter::Cancel() {
  if (!thread_.joinable()) return;
  cancelled_ = true;
  Join();
  out_.Abandon();
}

bool RegistryFileWriter::Finish(std::string* error) {
  Join();
  if (written_ && out_.Commit()) return true;
  *error = out_.ErrorText();
  out_.Abandon();
  return false;
}

}  // namespace buildlib
