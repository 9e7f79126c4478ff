#include "bake/content_hash.h"

// The whole library in this file only: no library to link, on any system.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace bake {

namespace {

XXH128_hash_t Hash128(std::string_view bytes) { return XXH3_128bits(bytes.data(), bytes.size()); }

// The canonical (big-endian) bytes of a hash, the same on every system.
std::string CanonicalBytes(XXH128_hash_t hash) {
  XXH128_canonical_t canonical;
  XXH128_canonicalFromHash(&canonical, hash);
  return std::string(reinterpret_cast<const char*>(canonical.digest), sizeof canonical.digest);
}

std::string HexOf(XXH128_hash_t hash) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : CanonicalBytes(hash)) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

}  // namespace

void ContentHash::AddField(std::string_view bytes) { field_hashes_ += CanonicalBytes(Hash128(bytes)); }

std::string ContentHash::Hex() const { return HexOf(Hash128(field_hashes_)); }

std::string HashOf(std::string_view bytes) { return HexOf(Hash128(bytes)); }

}  // namespace bake
