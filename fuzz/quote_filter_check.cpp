#include "fuzz/quote_filter_check.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "tabscrub/scrub.h"

namespace tabscrub {
namespace {

// Bytes after the room the output may take, which the filter must leave alone.
constexpr size_t kGuardBytes = 16;
constexpr char kGuard = '\x5A';

// Filters `in` into a fresh buffer of its size plus guard bytes; the result
// holds the bytes written, or `failure` says what went wrong.
std::string FilterCopy(std::string_view in, QuoteFilter filter, std::string* failure) {
  std::vector<char> out(in.size() + kGuardBytes, kGuard);
  const size_t kept = filter(in.data(), in.size(), out.data());
  if (kept > in.size()) {
    *failure = "the filter claims " + std::to_string(kept) + " bytes from " +
               std::to_string(in.size());
    return std::string();
  }
  if (std::any_of(out.begin() + static_cast<std::ptrdiff_t>(kept), out.end(),
                  [](char c) { return c != kGuard; })) {
    *failure = "the filter wrote past its " + std::to_string(kept) + " bytes of output";
  }
  return std::string(out.data(), kept);
}

// Whether `out` is `in` without its quotation marks: walks both at once.
std::string CompareWithInput(std::string_view in, std::string_view out) {
  size_t next = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == kQuote) continue;
    if (next >= out.size()) return "the output ends before input byte " + std::to_string(i);
    if (out[next] != in[i]) {
      return "output byte " + std::to_string(next) + " is not input byte " + std::to_string(i);
    }
    ++next;
  }
  if (next != out.size()) return "the output has " + std::to_string(out.size() - next) + " bytes too many";
  return std::string();
}

}  // namespace

std::string CheckQuoteFilter(const uint8_t* data, size_t size, QuoteFilter filter) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string failure;
  const std::string whole = FilterCopy(in, filter, &failure);
  if (!failure.empty()) return failure;
  if (failure = CompareWithInput(in, whole); !failure.empty()) return failure;

  std::string in_place(in);
  in_place.resize(filter(in_place.data(), in_place.size(), in_place.data()));
  if (in_place != whole) return "filtering in place gives another output";

  std::string by_blocks;
  for (size_t start = 0; start < in.size(); start += kBlockSize) {
    const std::string piece = FilterCopy(in.substr(start, kBlockSize), filter, &failure);
    if (!failure.empty()) return "block at " + std::to_string(start) + ": " + failure;
    by_blocks += piece;
  }
  if (by_blocks != whole) return "filtering in blocks gives another output";
  return std::string();
}

}  // namespace tabscrub
