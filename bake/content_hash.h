// Content hashes for the incremental build: XXH3 with 128 bits, written as
// 32 hex digits. Any change of a table, a program or a database changes its
// hash but for a chance of one in 2^128, whatever bytes changed where (a
// word-wise multiplying hash let two flipped top bits eight bytes apart
// cancel: "é" for "i" twice in a Windows-1252 table went unseen). Fast
// enough for the tens of megabytes `bake` fingerprints on every run. Not a
// defence against anyone forging a table.
#ifndef BAKE_BAKE_CONTENT_HASH_H_
#define BAKE_BAKE_CONTENT_HASH_H_

#include <string>
#include <string_view>

namespace bake {

// The fingerprint of a sequence of fields: each field is hashed on its own
// and the hash of the fields' hashes in order is the result, so ("ab", "c")
// and ("a", "bc") differ.
class ContentHash {
 public:
  void AddField(std::string_view bytes);
  std::string Hex() const;

 private:
  std::string field_hashes_;  // 16 bytes per field
};

// The hex hash of `bytes`.
std::string HashOf(std::string_view bytes);

}  // namespace bake

#endif  // BAKE_BAKE_CONTENT_HASH_H_
