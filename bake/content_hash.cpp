#include "bake/content_hash.h"

namespace bake {

namespace {

constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// The word of the eight bytes at `p`, little-endian on every system.
uint64_t Word(const unsigned char* p) {
  uint64_t word = 0;
  for (int i = 7; i >= 0; --i) word = (word << 8) | p[i];
  return word;
}

}  // namespace

void ContentHash::Add(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t words = bytes.size() / 8;
  uint64_t h = value_;
  for (size_t i = 0; i < words; ++i, p += 8) {
    h ^= Word(p);
    h *= kFnvPrime;
  }
  for (size_t i = words * 8; i < bytes.size(); ++i, ++p) {
    h ^= *p;
    h *= kFnvPrime;
  }
  // The length, so that trailing zero bytes count.
  h ^= bytes.size();
  h *= kFnvPrime;
  value_ = h;
}

void ContentHash::AddField(std::string_view text) {
  Add(std::to_string(text.size()));
  Add(text);
}

std::string ContentHash::Hex() const {
  // Spread the high bits, which the multiplications keep to themselves, over
  // the whole value before it is shown.
  uint64_t h = value_;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(16, '0');
  for (int i = 15, shift = 0; i >= 0; --i, shift += 4) hex[i] = kDigits[(h >> shift) & 15];
  return hex;
}

std::string HashOf(std::string_view bytes) {
  ContentHash hash;
  hash.Add(bytes);
  return hash.Hex();
}

}  // namespace bake
