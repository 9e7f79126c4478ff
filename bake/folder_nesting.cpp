#include "bake/folder_nesting.h"

#include <filesystem>

#include "bake/builder_set.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

// The path with its links resolved as far as it exists, so two spellings of
// one folder compare equal.
fs::path Resolved(const std::string& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? fs::path(path).lexically_normal() : resolved;
}

// Whether `inner` is `outer` or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  const fs::path relative = inner.lexically_relative(outer);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string FolderNestingProblem(const std::string& data, const std::string& out,
                                 const std::string& shown_data, const std::string& shown_out) {
  const fs::path data_path = Resolved(data);
  const fs::path out_path = Resolved(out);
  if (IsWithin(data_path, out_path)) {
    return "the data folder \"" + shown_data + "\" is inside the output folder \"" + shown_out +
           "\" (or is that folder); give an output folder outside it";
  }
  for (const BuilderInfo& info : Builders()) {
    const fs::path folder = data_path / std::string(info.folder);
    std::error_code error;
    if (fs::is_directory(folder, error) && IsWithin(out_path, folder)) {
      return "the output folder \"" + shown_out + "\" is inside " + std::string(info.program) +
             "'s table folder \"" + (fs::path(shown_data) / std::string(info.folder)).string() +
             "\"; give an output folder outside it";
    }
  }
  return std::string();
}

}  // namespace bake
