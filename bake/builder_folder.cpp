/*
 * Explains a missing builder folder by listing the data folder for an entry whose name matches
 * only when letter case is ignored. Lower folds only ASCII A to Z, so any other character must
 * match exactly.
 */
#include "bake/builder_folder.h"

#include <filesystem>

namespace bake {

namespace fs = std::filesystem;

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string NoFolderReason(const std::string& data, const std::string& shown_data,
                           std::string_view folder) {
  const std::string expected = (fs::path(shown_data) / std::string(folder)).string();
  std::error_code error;
  // A listing error ends the loop quietly, giving the plain "no folder" reason.
  for (fs::directory_iterator entry(data, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Only a directory is named; a plain file with the case-folded name is not.
    if (name != folder && SameIgnoringCase(name, folder) && entry->is_directory(error)) {
      return "no folder " + expected + "; there is " + (fs::path(shown_data) / name).string() +
             ": folder names are matched in their exact case";
    }
  }
  return "no folder " + expected;
}

}  // namespace bake
