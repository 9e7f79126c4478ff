// Replays the quote filter's fuzz corpus (fuzz/corpus/quote_filter) through the
// filter's check in every build, and shows that the check catches filters that
// break what it guards.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/quote_filter_check.h"
#include "tabscrub/quote_filter.h"
#include "tests/support/test_support.h"

namespace {

using tabscrub::CheckQuoteFilter;

// Passes every byte of `bytes` to the check, zero bytes included; without a filter it checks the
// real StripQuotes.
std::string Check(const std::string& bytes, tabscrub::QuoteFilter filter = tabscrub::StripQuotes) {
  return CheckQuoteFilter(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), filter);
}

TEST(QuoteFilterCorpusTest, EveryCorpusFilePassesTheCheck) {
  size_t files = 0;
  // TABSCRUB_FUZZ_CORPUS names the corpus folder, and each entry in it is read whole and must give
  // an empty failure text.
  for (const auto& entry : std::filesystem::directory_iterator(TABSCRUB_FUZZ_CORPUS)) {
    EXPECT_EQ(Check(testsupport::ReadFile(entry.path().string())), "") << entry.path();
    ++files;
  }
  // Fewer than five files means the folder is wrong or empty, which would otherwise pass with
  // nothing checked.
  EXPECT_GE(files, 5u) << "the corpus is missing";
}

TEST(QuoteFilterCorpusTest, CheckCatchesWrongFilters) {
  struct Case {
    const char* fault;
    tabscrub::QuoteFilter filter;
  };
  // Each filter breaks exactly one rule of the check, and the check must report a failure for
  // each.
  const Case cases[] = {
      {"keeps the quotation marks",
       [](const char* in, size_t size, char* out) {
         // memmove, not memcpy, because the check also filters in place, where `out` is `in`.
         std::memmove(out, in, size);
         return size;
       }},
      {"drops the last byte",
       [](const char* in, size_t size, char* out) {
         size_t kept = tabscrub::StripQuotes(in, size, out);
         return kept > 0 ? kept - 1 : 0;
       }},
      {"writes past its output",
       [](const char* in, size_t size, char* out) {
         size_t kept = tabscrub::StripQuotes(in, size, out);
         // `kept` lies inside the output's room but past the claimed bytes, which FilterCopy
         // expects to still hold the guard byte.
         if (kept < size) out[kept] = '!';
         return kept;
       }},
      {"stops at a zero byte",
       [](const char* in, size_t size, char* out) {
         size_t n = 0;
         while (n < size && in[n] != '\0') ++n;
         // The sample's zero byte sits at index 10, so the 0xFF, CR and LF after it are lost.
         return tabscrub::StripQuotes(in, n, out);
       }},
      {"removes the apostrophe as well",
       [](const char* in, size_t size, char* out) {
         size_t kept = 0;
         for (size_t i = 0; i < size; ++i) {
           if (in[i] != '"' && in[i] != '\'') out[kept++] = in[i];
         }
         return kept;
       }},
  };
  // The length is given as 13 because of the embedded zero; the sample holds quotes, an
  // apostrophe, a tab, a zero, 0xFF and CR LF, one trap per case.
  const std::string sample("\"I'm\"\t\"x\"\0\xFF\r\n", 13);
  for (const Case& c : cases) EXPECT_NE(Check(sample, c.filter), "") << c.fault;
}

}  // namespace
