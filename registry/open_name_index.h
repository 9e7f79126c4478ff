// OpenNameIndex: finds names again among those already taken, under the
// rules of whoever keeps them: the registry matches its names without case
// (NameIndex, registry/name_index.h), a speech table its speakers byte for byte
// (ExactNameRules). It holds only the names' numbers and hashes; the caller
// keeps the names themselves and says where they are, so that indexing a
// table's 65,535 names allocates nothing per name.
//
// Rules give `static uint32_t Hash(std::string_view)` and
// `static bool Equal(std::string_view, std::string_view)`; names Equal calls
// the same must hash the same.
#ifndef BAKE_REGISTRY_OPEN_NAME_INDEX_H_
#define BAKE_REGISTRY_OPEN_NAME_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace registry {

template <class Rules>
class OpenNameIndex {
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
    const uint32_t hash = Rules::Hash(name);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.number == kAbsent) {
        slot = Slot{hash, number};
        ++used_;
        return kAbsent;
      }
      // The names themselves are looked at only when their hashes agree.
      if (slot.hash == hash && Rules::Equal(name_of(slot.number), name)) return slot.number;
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

// FNV-1a over the name's bytes as `fold` sees them: names that differ only
// in their digits land apart.
template <typename Fold>
uint32_t HashName(std::string_view name, Fold fold) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= fold(static_cast<unsigned char>(c));
    h *= 16777619u;
  }
  return h;
}

// Names that match byte for byte.
struct ExactNameRules {
  static uint32_t Hash(std::string_view name) {
    return HashName(name, [](unsigned char c) { return c; });
  }
  static bool Equal(std::string_view a, std::string_view b) { return a == b; }
};

}  // namespace registry

#endif  // BAKE_REGISTRY_OPEN_NAME_INDEX_H_
