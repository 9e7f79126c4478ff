// Looks words up in a column's vocabularies and, only when one is unknown and
// its warning is still shown (past the first few of a column they are only
// counted), looks for the word meant and makes the text. A known word costs
// one lower-casing and the lookups.
#include "buildlib/unknown_word.h"

#include <string>

#include "buildlib/table_warnings.h"

namespace buildlib {

namespace {

using Vocabularies = std::initializer_list<std::span<const VocabularyEntry>>;

bool Known(std::string_view lowered, Vocabularies vocabularies) {
  for (std::span<const VocabularyEntry> vocabulary : vocabularies) {
    for (const VocabularyEntry& entry : vocabulary) {
      if (lowered == entry.text) return true;
    }
  }
  return false;
}

// The first known word `lowered` looks like a misspelling of, or null.
const VocabularyEntry* Nearest(std::string_view lowered, Vocabularies vocabularies) {
  for (std::span<const VocabularyEntry> vocabulary : vocabularies) {
    for (const VocabularyEntry& entry : vocabulary) {
      if (LooksLikeMisspelling(lowered, entry.text)) return &entry;
    }
  }
  return nullptr;
}

// The known words `lowered` looks like a misspelling of, each quoted, joined
// by `joint`; empty when there is none.
std::string NearWords(std::string_view lowered, std::span<const VocabularyEntry> vocabulary,
                      const char* joint) {
  std::string words;
  for (const VocabularyEntry& entry : vocabulary) {
    if (!LooksLikeMisspelling(lowered, entry.text)) continue;
    words += (words.empty() ? "\"" : std::string(joint) + "\"") + entry.text + "\"";
  }
  return words;
}

std::string AllWords(std::span<const VocabularyEntry> vocabulary) {
  std::string words;
  for (const VocabularyEntry& entry : vocabulary) {
    words += (words.empty() ? "\"" : ", \"") + std::string(entry.text) + "\"";
  }
  return words;
}

}  // namespace

void LocateUnknownWord(const Row& row, const Column& column,
                       std::span<const VocabularyEntry> vocabulary, const char* what,
                       const char* known) {
  std::string_view written;
  std::string text;
  if (!row.RawText(column, &written) || written.empty()) {
    text = "the cell is empty";
  } else {
    text = "\"" + std::string(written) + "\" is not " + what;
    const std::string lowered = ToLowerAscii(written);
    const std::string near = NearWords(lowered, vocabulary, " or ");
    if (!near.empty()) {
      const VocabularyEntry* nearest = Nearest(lowered, {vocabulary});
      row.ShowError(column, text + "; did you mean " + near + "?", written,
                    nearest != nullptr ? nearest->text : "");
      return;
    }
  }
  row.ShowError(column, text + "; " + known + " are " + AllWords(vocabulary), written);
}

bool CheckWord(const Row& row, const Column& column, std::string_view word,
               Vocabularies vocabularies, const WordKind& kind) {
  return CheckWords(row, column, std::span<const std::string_view>(&word, 1), vocabularies,
                    kind);
}

bool CheckWords(const Row& row, const Column& column, std::span<const std::string_view> words,
                Vocabularies vocabularies, const WordKind& kind) {
  std::string_view first_unknown;
  int more_unknown = 0;
  for (std::string_view word : words) {
    if (word.empty() || Known(ToLowerAscii(word), vocabularies)) continue;
    if (first_unknown.empty()) {
      first_unknown = word;
    } else {
      ++more_unknown;
    }
  }
  if (first_unknown.empty()) return true;
  if (!row.CountWarning(column)) return false;
  std::string text = "\"" + std::string(first_unknown) + "\" is not " + kind.what;
  if (more_unknown > 0) {
    text += " (nor " + std::to_string(more_unknown) +
            (more_unknown == 1 ? " more word of the cell)" : " more words of the cell)");
  }
  text += std::string("; ") + kind.used_text + " was used";
  const VocabularyEntry* nearest = Nearest(ToLowerAscii(first_unknown), vocabularies);
  if (nearest != nullptr) text += std::string("; did you mean \"") + nearest->text + "\"?";
  row.ShowWarning(column, text, first_unknown, nearest != nullptr ? nearest->text : "");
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
