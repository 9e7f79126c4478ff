// The line layout the raw views share: an offset as "0x0000001C", and the
// start of a line about the bytes at an offset, indented to its depth. The
// chunk headers themselves are read with the container's checked reader
// (container/chunk_format.h).
#ifndef BAKE_BAKEDUMP_VIEW_LINES_H_
#define BAKE_BAKEDUMP_VIEW_LINES_H_

#include <cstddef>
#include <string>

namespace bakedump {

std::string HexOffset(size_t at);
std::string LineStart(size_t at, int depth);

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_VIEW_LINES_H_
