// The whole-file helpers of a run (run_files.h), on the platform's handles.
#include "bake/run_files.h"

#include <filesystem>

#include "platform/output_file.h"
#include "platform/whole_file.h"

namespace bake {

std::string Joined(const std::string& folder, std::string_view name) {
  return (std::filesystem::path(folder) / std::filesystem::path(std::string(name))).string();
}

std::string ReadOrEmpty(const std::string& path) {
  std::string bytes;
  int error = 0;
  // Shared: on Windows a builder's output file may still be held for a moment
  // by a process it started (its converter) after the builder itself ended.
  platform::ReadSharedFile(path, &bytes, &error);
  return bytes;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  platform::OutputFile file;
  return file.Create(path) && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

}  // namespace bake
