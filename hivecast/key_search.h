// FindKey: the search for a key among a section's keys, by the registry's
// rules for names. Most sections hold a handful of keys, which a linear
// search finds sooner than a hash does; a section with many keys gets an
// index, built the first time it is needed.
#ifndef BAKE_HIVECAST_KEY_SEARCH_H_
#define BAKE_HIVECAST_KEY_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "registry/name_index.h"
#include "registry/registry_format.h"

namespace hivecast {

// The number of the name among the `count` names name_of(0 .. count - 1)
// that matches `name`, or registry::NameIndex::kAbsent. A section's keys are few, and a
// linear search beats hashing them; past that they go into `index`, which
// then also takes `name` as number `count` when it is absent.
template <typename NameOf>
uint32_t FindKey(std::string_view name, size_t count, NameOf name_of, registry::NameIndex* index) {
  constexpr size_t kLinearSearchLimit = 16;
  if (index->empty() && count < kLinearSearchLimit) {
    for (uint32_t k = 0; k < count; ++k) {
      if (registry::NamesEqual(name_of(k), name)) return k;
    }
    return registry::NameIndex::kAbsent;
  }
  if (index->empty()) {
    for (uint32_t k = 0; k < count; ++k) index->FindOrAdd(name_of(k), k, name_of);
  }
  return index->FindOrAdd(name, static_cast<uint32_t>(count), name_of);
}

}  // namespace hivecast

#endif  // BAKE_HIVECAST_KEY_SEARCH_H_
