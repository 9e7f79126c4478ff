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
    if ((used_ + 1) * 2 > slots_.size()) Grow(used_ + 1);
    const uint32_t hash = HashOf(name);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.number == kAbsent) {
        slot = Slot{hash, number};
        ++used_;
        return kAbsent;
      }
      // The names themselves are looked at only when their hashes agree.
      if (slot.hash == hash && registry::NamesEqual(name_of(slot.number), name)) return slot.number;
    }
  }

  // Room for `names` names without growing.
  void Reserve(size_t names) {
    if (names * 2 > slots_.size()) Grow(names);
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t number = kAbsent;
  };

  // Spreads names over the slots, unlike the registry's own byte sum, under
  // which names differing only in their digits collide.
  static uint32_t HashOf(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
      h ^= registry::FoldAscii(static_cast<unsigned char>(c));
      h *= 16777619u;
    }
    return h;
  }

  // Makes room for `names` names, at most half the slots in use.
  void Grow(size_t names) {
    size_t size = slots_.empty() ? 64 : slots_.size();
    while (size < names * 2) size *= 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    const size_t mask = size - 1;
    for (const Slot& slot : old) {
      if (slot.number == kAbsent) continue;
      size_t at = slot.hash & mask;
      while (slots_[at].number != kAbsent) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }

  std::vector<Slot> slots_;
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
