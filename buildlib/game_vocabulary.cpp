/*
 * Matches a cell against a closed vocabulary: the word is lower-cased for ASCII letters only, then
 * compared with each entry in order, and the first equal entry gives the code, else the fallback.
 */
#include "buildlib/game_vocabulary.h"

namespace buildlib {

std::string ToLowerAscii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    // Bytes outside A–Z, such as code page bytes from 0x80 on, stay as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

int32_t LookupCode(std::span<const VocabularyEntry> vocabulary, std::string_view lowered,
                   int32_t fallback) {
  for (const VocabularyEntry& entry : vocabulary) {
    if (lowered == entry.text) return entry.code;
  }
  return fallback;
}

int32_t LowerAndLookUp(std::span<const VocabularyEntry> vocabulary, std::string* text,
                       int32_t fallback) {
  *text = ToLowerAscii(*text);
  return LookupCode(vocabulary, *text, fallback);
}

}  // namespace buildlib
