// A cell's word that none of a column's vocabularies knows, where the builder
// takes a default for it rather than refusing the row: the row warns, saying
// what kind of word was expected, what was used instead and, when the word is
// a likely misspelling of a known one, that one:
//
//   Perks.txt:14: warning: column F "Skill": "meele" is not a skill; no skill was used; did you mean "melee"?
//
// A list cell warns once, for its first unknown word, and counts the others:
//
//   Weapons.txt:5: warning: column T "Lists": "meele" is not a skill (nor 1 more word of the cell); no skill was used; did you mean "melee"?
//
// The record and the database stay exactly as without the warning.
//
// Where the builder counts an unknown word as an error instead (its own
// "ERROR:" line), the error gets a located line beside it, with the word as
// written and the known words nearest to it, or all of them when none is:
//
//   Weapons.txt:3: error: column B "Weapon Type": "Swrod" is not a weapon type; did you mean "sword"?
#ifndef BAKE_BUILDLIB_UNKNOWN_WORD_H_
#define BAKE_BUILDLIB_UNKNOWN_WORD_H_

#include <cstdint>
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

// The same for the words of one list cell: one warning for the cell, naming
// its first unknown word. True when every word was known.
bool CheckWords(const Row& row, const Column& column, std::span<const std::string_view> words,
                std::initializer_list<std::span<const VocabularyEntry>> vocabularies,
                const WordKind& kind);

// The located line of an error the run has just shown for the word in
// `column` of `row`, which `vocabulary` does not know; `what` names such a
// word ("a weapon type") and `known` the vocabulary's words ("the weapon
// types").
void LocateUnknownWord(const Row& row, const Column& column,
                       std::span<const VocabularyEntry> vocabulary, const char* what,
                       const char* known);

// A column's closed vocabulary: its words, the code an unknown word gets, and
// how a warning names the two.
struct ClosedVocabulary {
  std::span<const VocabularyEntry> words;
  int32_t fallback;
  WordKind kind;
};

// The code of `word` (any letter case) in `vocabulary`. An unknown word gets
// the fallback and a warning, except `missing`: the text a missing cell reads
// as, which says nothing was written.
int32_t LookUpWord(const Row& row, const Column& column, std::string_view word,
                   std::string_view missing, const ClosedVocabulary& vocabulary);
// For a column declared as a text cell: its default is what a missing cell
// reads as.
inline int32_t LookUpWord(const Row& row, const CellInfo& cell, std::string_view word,
                          const ClosedVocabulary& vocabulary) {
  return LookUpWord(row, cell.column, word, cell.text_default, vocabulary);
}

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_UNKNOWN_WORD_H_
