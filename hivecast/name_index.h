// NameIndex: finds names again among those already taken, ASCII letters
// without case, as the registry matches them. It holds only the names'
// numbers; the caller keeps the names themselves and says where they are, so
// that indexing a table's 65,535 row names allocates nothing per name.
#ifndef BAKE_HIVECAST_NAME_INDEX_H_
#define BAKE_HIVECAST_NAME_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "buildlib/registry_format.h"

namespace hivecast {

class NameIndex {
 public:
  static constexpr uint32_t kAbsent = UINT32_MAX;

  void Clear() {
    slots_.clear();
    used_ = 0;
  }
  bool empty() const { return used_ == 0; }

  // The number of the name already taken that matches `name`, or kAbsent
  // after taking `name` as number `number`. name_of(n) gives the name taken
  // as number n.
  template <typename NameOf>
  uint32_t FindOrAdd(std::string_view name, uint32_t number, NameOf name_of) {
    if ((used_ + 1) * 2 > slots_.size()) Grow(name_of);
    const size_t mask = slots_.size() - 1;
    for (size_t at = HashOf(name) & mask;; at = (at + 1) & mask) {
      if (slots_[at] == kAbsent) {
        slots_[at] = number;
        ++used_;
        return kAbsent;
      }
      if (registry::NamesEqual(name_of(slots_[at]), name)) return slots_[at];
    }
  }

 private:
  // Spreads names over the slots, unlike the registry's own byte sum, under
  // which names differing only in their digits collide.
  static size_t HashOf(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
      h ^= registry::FoldAscii(static_cast<unsigned char>(c));
      h *= 16777619u;
    }
    return h;
  }

  template <typename NameOf>
  void Grow(NameOf name_of) {
    std::vector<uint32_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, kAbsent);
    const size_t mask = slots_.size() - 1;
    for (uint32_t number : old) {
      if (number == kAbsent) continue;
      size_t at = HashOf(name_of(number)) & mask;
      while (slots_[at] != kAbsent) at = (at + 1) & mask;
      slots_[at] = number;
    }
  }

  std::vector<uint32_t> slots_;
  size_t used_ = 0;
};

// The number of the name among the `count` names name_of(0 .. count - 1)
// that matches `name`, or NameIndex::kAbsent. A section's keys are few, and a
// linear search beats hashing them; past that they go into `index`, which
// then also takes `name` as number `count` when it is absent.
template <typename NameOf>
uint32_t FindKey(std::string_view name, size_t count, NameOf name_of, NameIndex* index) {
  constexpr size_t kLinearSearchLimit = 16;
  if (index->empty() && count < kLinearSearchLimit) {
    for (uint32_t k = 0; k < count; ++k) {
      if (registry::NamesEqual(name_of(k), name)) return k;
    }
    return NameIndex::kAbsent;
  }
  if (index->empty()) {
    for (uint32_t k = 0; k < count; ++k) index->FindOrAdd(name_of(k), k, name_of);
  }
  return index->FindOrAdd(name, static_cast<uint32_t>(count), name_of);
}

}  // namespace hivecast

#endif  // BAKE_HIVECAST_NAME_INDEX_H_
