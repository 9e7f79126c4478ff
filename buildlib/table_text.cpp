/*
 * Strips a leading UTF-8 byte-order mark, cuts the text at its first zero byte, and turns carriage
 * returns into line feeds when no line feed occurs.
 */
#include "buildlib/table_text.h"

#include <algorithm>
#include <string_view>

namespace buildlib {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void NormalizeTableText(std::string* text) {
  if (std::string_view(*text).starts_with(kUtf8ByteOrderMark)) {
    text->erase(0, kUtf8ByteOrderMark.size());
  }
  size_t zero = text->find('\0');
  if (zero != std::string::npos) text->resize(zero);
  if (text->find('\n') == std::string::npos) std::replace(text->begin(), text->end(), '\r', '\n');
}

}  // namespace buildlib
