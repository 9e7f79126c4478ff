// NameIndex: finds names again among those already taken, ASCII letters
// without case, as the registry matches them (see buildlib/open_name_index.h).
#ifndef BAKE_HIVECAST_NAME_INDEX_H_
#define BAKE_HIVECAST_NAME_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "buildlib/open_name_index.h"
#include "buildlib/registry_format.h"

namespace hivecast {

// The registry's names: ASCII letters match without case. The hash spreads
// names over the slots, unlike the registry's own byte sum, under which
// names differing only in their digits collide.
struct RegistryNameRules {
  static uint32_t Hash(std::string_view name) { return buildlib::HashName(name, registry::FoldAscii); }
  static bool Equal(std::string_view a, std::string_view b) { return registry::NamesEqual(a, b); }
};

using NameIndex = buildlib::OpenNameIndex<RegistryNameRules>;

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
