// Looks a word up in a column's vocabularies and, only when it is unknown,
// makes the warning text (a known word costs one lower-casing and the lookups).
#include "buildlib/unknown_word.h"

#include <string>

#include "buildlib/table_warnings.h"

namespace buildlib {

bool CheckWord(const Row& row, const Column& column, std::string_view word,
               std::initializer_list<std::span<const VocabularyEntry>> vocabularies,
               const WordKind& kind) {
  if (word.empty()) return true;
  const std::string lowered = ToLowerAscii(word);
  const VocabularyEntry* nearest = nullptr;
  for (std::span<const VocabularyEntry> vocabulary : vocabularies) {
    for (const VocabularyEntry& entry : vocabulary) {
      if (lowered == entry.text) return true;
      if (nearest == nullptr && LooksLikeMisspelling(lowered, entry.text)) nearest = &entry;
    }
  }
  std::string text = "\"" + std::string(word) + "\" is not " + kind.what + "; " + kind.used_text +
                     " was used";
  if (nearest != nullptr) text += std::string("; did you mean \"") + nearest->text + "\"?";
  row.Warn(column, text);
  return false;
}

}  // namespace buildlib
