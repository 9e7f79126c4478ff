// The raw view of a registry file (the tempreg.reg a builder leaves behind):
// its sections and keys slot by slot, each with its chain link, its node, its
// name's home slot, whether the name is reachable from there, and the key's
// typed value. Every offset and length is checked against the file before
// it is used; what does not fit is shown as damage and not followed.
#ifndef BAKE_BAKEDUMP_REGISTRY_VIEW_H_
#define BAKE_BAKEDUMP_REGISTRY_VIEW_H_

#include <string>
#include <string_view>

#include "bakedump/streamed_text.h"

namespace bakedump {

// True when `bytes` start with the registry file's magic number.
bool IsRegistryFile(std::string_view bytes);

// Writes the view's lines to *out as they are made; returns the number of damages found.
size_t ShowRegistry(std::string_view bytes, StreamedText* out);

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_REGISTRY_VIEW_H_
