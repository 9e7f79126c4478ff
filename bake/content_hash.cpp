#include "bake/content_hash.h"

namespace bake {

namespace {
constexpr uint64_t kFnvPrime = 0x100000001b3ull;
}  // namespace

void ContentHash::Add(std::string_view bytes) {
  uint64_t h = value_;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= kFnvPrime;
  }
  value_ = h;
}

void ContentHash::AddField(std::string_view text) {
  Add(std::to_string(text.size()));
  Add(":");
  Add(text);
}

std::string ContentHash::Hex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(16, '0');
  for (int i = 15, shift = 0; i >= 0; --i, shift += 4) hex[i] = kDigits[(value_ >> shift) & 15];
  return hex;
}

std::string HashOf(std::string_view bytes) {
  ContentHash hash;
  hash.Add(bytes);
  return hash.Hex();
}

}  // namespace bake
