// Fuzz target for tabscrub's quote filter: every generated input must pass
// the filter's check (quote_filter_check.h), not merely leave the program
// alive. Built with clang when BAKE_FUZZ is on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/quote_filter_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string failure = tabscrub::CheckQuoteFilter(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "quote filter check failed: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
