// Byte scans for the hot loops of table reading: the next byte of a kind in
// a span of text, sixteen bytes at a time where the processor allows it.
//
// Lines and cells of a table are short, so a library search call per cell
// costs more than its search; these scans are inline and start at once.
#ifndef BAKE_BUILDLIB_BYTE_SCAN_H_
#define BAKE_BUILDLIB_BYTE_SCAN_H_

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace buildlib {

// The first byte in [at, end) that is a line feed, a carriage return or a
// zero byte; `end` when there is none.
inline const char* FindLineStop(const char* at, const char* end) {
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n');
  const __m128i ret = _mm_set1_epi8('\r');
  const __m128i zero = _mm_setzero_si128();
  while (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, feed), _mm_cmpeq_epi8(bytes, ret)),
                                      _mm_cmpeq_epi8(bytes, zero));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return at + __builtin_ctz(static_cast<unsigned>(mask));
    at += 16;
  }
#endif
  for (; at != end; ++at) {
    if (*at == '\n' || *at == '\r' || *at == '\0') return at;
  }
  return end;
}

// Calls at(p) for every byte p in [first, end) equal to `c`, in order, until
// at returns false. A line's TABs are found sixteen bytes at a time, its
// last few bytes included (read again from the line's end rather than past
// it): cutting a short line byte by byte at its end cost more than the rest.
template <typename At>
inline void ForEachByte(const char* first, const char* end, char c, At at) {
  const char* p = first;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  // The bytes of the 16 from `from` on that are `c`, from `skip` on.
  auto hits = [&](const char* from, unsigned skip) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))) >> skip;
  };
  // `mask` holds the hits of the bytes from `base` on.
  auto walk = [&](const char* base, unsigned mask) {
    for (; mask != 0; mask &= mask - 1) {
      if (!at(base + __builtin_ctz(mask))) return false;
    }
    return true;
  };
  while (end - p >= 16) {
    if (!walk(p, hits(p, 0))) return;
    p += 16;
  }
  if (p != end && end - first >= 16) {
    walk(p, hits(end - 16, static_cast<unsigned>(p - (end - 16))));
    return;
  }
#endif
  for (; p != end; ++p) {
    if (*p == c && !at(p)) return;
  }
}

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_BYTE_SCAN_H_
