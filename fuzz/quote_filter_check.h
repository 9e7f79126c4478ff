// What must hold for every input of the quote filter. The fuzz target checks
// it on generated inputs and the ordinary tests replay its corpus through it.
//
// For a block of any bytes, the filter's output is the block without its
// quotation marks: every other byte, in order, and nothing more; no byte past
// the output is touched; filtering in place gives the same; and filtering
// the block in tabscrub's 100-byte pieces one after the other gives the same
// as filtering it whole.
#ifndef BAKE_FUZZ_QUOTE_FILTER_CHECK_H_
#define BAKE_FUZZ_QUOTE_FILTER_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "tabscrub/quote_filter.h"

namespace tabscrub {

// The filter's shape (StripQuotes), so that the check can be shown to catch
// a wrong one.
using QuoteFilter = size_t (*)(const char* in, size_t size, char* out);

// Empty when everything holds for `data`, else what failed.
std::string CheckQuoteFilter(const uint8_t* data, size_t size, QuoteFilter filter = StripQuotes);

}  // namespace tabscrub

#endif  // BAKE_FUZZ_QUOTE_FILTER_CHECK_H_
