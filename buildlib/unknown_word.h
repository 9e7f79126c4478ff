// A cell's word that none of a column's vocabularies knows, where the builder
// takes a default for it rather than refusing the row: the row warns, saying
// what kind of word was expected, what was used instead and, when the word is
// a likely misspelling of a known one, that one:
//
//   Perks.txt:14: warning: column F "Skill": "meele" is not a skill; no skill was used; did you mean "melee"?
//
// The record and the database stay exactly as without the warning.
#ifndef BAKE_BUILDLIB_UNKNOWN_WORD_H_
#define BAKE_BUILDLIB_UNKNOWN_WORD_H_

#include <initializer_list>
#include <span>
#include <string_view>

#include "buildlib/game_vocabulary.h"
#include "buildlib/table_row.h"

namespace buildlib {

struct WordKind {
  const char* what;       // e.g. "a skill"
  const char* used_text;  // e.g. "no skill", what the record takes instead
};

// Warns through `row` when `word` (any letter case, not empty) is in none of
// `vocabularies`. True when the word was known (or empty).
bool CheckWord(const Row& row, const Column& column, std::string_view word,
               std::initializer_list<std::span<const VocabularyEntry>> vocabularies,
               const WordKind& kind);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_UNKNOWN_WORD_H_
