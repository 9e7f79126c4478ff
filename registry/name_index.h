// NameIndex: finds names again among those already taken, ASCII letters
// without case, as the registry matches them: the index the converter keeps
// over a table's sections and a section's keys (see open_name_index.h).
#ifndef BAKE_REGISTRY_NAME_INDEX_H_
#define BAKE_REGISTRY_NAME_INDEX_H_

#include <cstdint>
#include <string_view>

#include "registry/open_name_index.h"
#include "registry/registry_format.h"

namespace registry {

// The registry's names: ASCII letters match without case. The hash spreads
// names over the slots, unlike the registry's own byte sum, under which
// names differing only in their digits collide.
struct RegistryNameRules {
  static uint32_t Hash(std::string_view name) { return HashName(name, FoldAscii); }
  static bool Equal(std::string_view a, std::string_view b) { return NamesEqual(a, b); }
};

using NameIndex = OpenNameIndex<RegistryNameRules>;

}  // namespace registry

#endif  // BAKE_REGISTRY_NAME_INDEX_H_
