/*
 * Sends all console text of the builders to standard output, flushing only at line ends.
 */
#include "directtable/console_output.h"

#include <cstdio>

namespace directtable {

void PrintText(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void EndLine() {
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace directtable
