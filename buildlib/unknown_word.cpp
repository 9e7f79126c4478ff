// Looks words up in a column's vocabularies and, only when one is unknown,
// makes the warning text (a known word costs one lower-casing and the lookups).
#include "buildlib/unknown_word.h"

#include <string>

#include "buildlib/table_warnings.h"

namespace buildlib {

namespace {

using Vocabularies = std::initializer_list<std::span<const VocabularyEntry>>;

// True when `lowered` is a word of one of the vocabularies; otherwise
// *nearest is the first known word it looks like a misspelling of, if any.
bool Known(std::string_view lowered, Vocabularies vocabularies, const VocabularyEntry** nearest) {
  *nearest = nullptr;
  for (std::span<const VocabularyEntry> vocabulary : vocabularies) {
    for (const VocabularyEntry& entry : vocabulary) {
      if (lowered == entry.text) return true;
      if (*nearest == nullptr && LooksLikeMisspelling(lowered, entry.text)) *nearest = &entry;
    }
  }
  return false;
}

}  // namespace

bool CheckWord(const Row& row, const Column& column, std::string_view word,
               Vocabularies vocabularies, const WordKind& kind) {
  return CheckWords(row, column, std::span<const std::string_view>(&word, 1), vocabularies, kind);
}

bool CheckWords(const Row& row, const Column& column, std::span<const std::string_view> words,
                Vocabularies vocabularies, const WordKind& kind) {
  std::string_view first_unknown;
  const VocabularyEntry* first_nearest = nullptr;
  int more_unknown = 0;
  for (std::string_view word : words) {
    if (word.empty()) continue;
    const VocabularyEntry* nearest = nullptr;
    if (Known(ToLowerAscii(word), vocabularies, &nearest)) continue;
    if (first_unknown.empty()) {
      first_unknown = word;
      first_nearest = nearest;
    } else {
      ++more_unknown;
    }
  }
  if (first_unknown.empty()) return true;
  std::string text = "\"" + std::string(first_unknown) + "\" is not " + kind.what;
  if (more_unknown > 0) {
    text += " (nor " + std::to_string(more_unknown) +
            (more_unknown == 1 ? " more word of the cell)" : " more words of the cell)");
  }
  text += std::string("; ") + kind.used_text + " was used";
  if (first_nearest != nullptr)
    text += std::string("; did you mean \"") + first_nearest->text + "\"?";
  row.Warn(column, text);
  return false;
}

int32_t LookUpWord(const Row& row, const Column& column, std::string_view word,
                   std::string_view missing, const ClosedVocabulary& vocabulary) {
  const int32_t code = LookupCode(vocabulary.words, ToLowerAscii(word), vocabulary.fallback);
  // Only a word that got the fallback can be unknown: known words that share
  // the fallback's code are told apart by the check.
  if (code == vocabulary.fallback && word != missing) {
    CheckWord(row, column, word, {vocabulary.words}, vocabulary.kind);
  }
  return code;
}

}  // namespace buildlib
