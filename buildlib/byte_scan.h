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

// The first byte in [at, end) equal to `c`; `end` when there is none.
inline const char* FindByte(const char* at, const char* end, char c) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  while (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted));
    if (mask != 0) return at + __builtin_ctz(static_cast<unsigned>(mask));
    at += 16;
  }
#endif
  for (; at != end; ++at) {
    if (*at == c) return at;
  }
  return end;
}

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_BYTE_SCAN_H_
