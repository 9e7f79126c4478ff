/*
 * Formats the raw views' offsets: a bare hex offset, and a line start indented two spaces per
 * depth.
 */
#include "bakedump/view_lines.h"

#include <cstdio>

namespace bakedump {

std::string HexOffset(size_t at) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%08zX", at);
  return text;
}

std::string LineStart(size_t at, int depth) {
  char text[48];
  std::snprintf(text, sizeof text, "%08zX  %*s", at, 2 * depth, "");
  return text;
}

}  // namespace bakedump
