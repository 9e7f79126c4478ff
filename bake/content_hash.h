// Content hashes for the incremental build: FNV-1a over 64 bits, written as
// 16 hex digits. Not a defence against anyone forging a table, only a
// fingerprint that changes whenever a byte does.
#ifndef BAKE_BAKE_CONTENT_HASH_H_
#define BAKE_BAKE_CONTENT_HASH_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace bake {

class ContentHash {
 public:
  void Add(std::string_view bytes);
  // Adds the text and a separator, so that ("ab", "c") and ("a", "bc") differ.
  void AddField(std::string_view text);
  uint64_t value() const { return value_; }
  std::string Hex() const;

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;  // the FNV-1a 64 offset basis
};

// The hex hash of `bytes`.
std::string HashOf(std::string_view bytes);

}  // namespace bake

#endif  // BAKE_BAKE_CONTENT_HASH_H_
