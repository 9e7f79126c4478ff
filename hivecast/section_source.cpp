/*
 * Checks keys for repeats by offering each one to a single name index, and stops at the first key
 * the index already holds.
 */
#include "hivecast/section_source.h"

#include <cstdint>

#include "registry/name_index.h"

namespace hivecast {

bool KeysAreDistinct(const std::vector<std::string_view>& keys) {
  registry::NameIndex index;
  index.Reserve(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) {
    const uint32_t earlier =
        index.FindOrAdd(keys[k], static_cast<uint32_t>(k), [&keys](uint32_t n) { return keys[n]; });
    if (earlier != registry::NameIndex::kAbsent) return false;
  }
  return true;
}

}  // namespace hivecast
