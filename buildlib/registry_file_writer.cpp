/*
 * Writes a placed registry's bytes to an output file on a worker. Start cancels any earlier
 * writing and launches Write; Cancel waits, then abandons the file; Finish waits, then commits or
 * abandons it.
 */
#include "buildlib/registry_file_writer.h"

namespace buildlib {

void RegistryFileWriter::Write(PlacedRegistry& registry, const std::string& path) {
  written_ = out_.Create(path) && registry.WriteTo([this](const char* data, size_t size) {
    // Checked on each chunk, so a Cancel ends the writing at its next chunk.
    return !cancelled_.load(std::memory_order_relaxed) && out_.Write(data, size);
  });
}

void RegistryFileWriter::Start(PlacedRegistry& registry, const std::string& path) {
  // Cancelling first makes the previous worker finish before its flags and file are reset.
  Cancel();
  cancelled_ = false;
  written_ = false;
  started_ = true;
  worker_.Start([this, &registry, path] { Write(registry, path); });
}

void RegistryFileWriter::Cancel() {
  if (!started_) return;
  started_ = false;
  cancelled_ = true;
  worker_.Wait();
  out_.Abandon();
}

bool RegistryFileWriter::Finish(std::string* error) {
  worker_.Wait();
  started_ = false;
  if (written_ && out_.Commit()) return true;
  *error = worker_.ran_out_of_memory() ? "out of memory" : out_.ErrorText();
  out_.Abandon();
  return false;
}

}  // namespace buildlib
