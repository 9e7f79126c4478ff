// Content hashes for the incremental build: FNV-1a over 64 bits, taken a
// little-endian 8-byte word at a time (the remaining bytes one at a time),
// written as 16 hex digits. Each step is a bijection of the running value
// given the input, so a change in any single word always changes the hash;
// word steps make it about eight times faster than the byte-wise form on the
// tens of megabytes of tables, programs and databases `bake` fingerprints on
// every run. Not a defence against anyone forging a table: a fingerprint
// that changes whenever a byte does.
#ifndef BAKE_BAKE_CONTENT_HASH_H_
#define BAKE_BAKE_CONTENT_HASH_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace bake {

class ContentHash {
 public:
  void Add(std::string_view bytes);
  // Adds the text and its length, so that ("ab", "c") and ("a", "bc") differ.
  void AddField(std::string_view text);
  std::string Hex() const;

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;  // the FNV-1a 64 offset basis
};

// The hex hash of `bytes`.
std::string HashOf(std::string_view bytes);

}  // namespace bake

#endif  // BAKE_BAKE_CONTENT_HASH_H_
