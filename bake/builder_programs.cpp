/*
 * Checks, for each builder whose folder exists in the data folder, whether platform::FindProgram
 * can find its program, and joins the missing ones into one set-up error line that says where bake
 * looked. Builders without a folder are not checked, and an empty string means nothing is missing.
 */
#include "bake/builder_programs.h"

#include <cstdlib>
#include <filesystem>

#include "bake/builder_set.h"
#include "platform/process.h"

namespace bake {

std::string MissingBuilderPrograms(const std::string& data) {
  std::string missing;
  for (const BuilderInfo& info : Builders()) {
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::path(data) / std::string(info.folder), error)) {
      continue;
    }
    if (platform::FindProgram(std::string(info.program)).empty()) {
      missing += (missing.empty() ? "" : ", ") + std::string(info.program);
    }
  }
  if (missing.empty()) return std::string();
  const std::string own = platform::OwnDirectory();
  const char* path = std::getenv("PATH");
  // One missing program reads "program talentbake:" and two read "programs a, b:"; the plural is
  // chosen by whether the joined list holds a comma.
  return "can't find the builder program" + std::string(missing.find(',') == std::string::npos ? " " : "s ") +
         missing + ": looked beside bake (" + (own.empty() ? std::string("its folder is unknown") : own) +
         ") and on PATH (" + (path == nullptr ? std::string("not set") : std::string(path)) + ")";
}

}  // namespace bake
