// POSIX: with the GNU C library, large buffers are kept in the heap and the
// heap is grown once, by a reserve that is asked to be backed by large pages.
// Other C libraries, and builds whose allocator is replaced by a checker,
// keep their own ways.
#include "platform/working_memory.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define BAKE_TUNE_HEAP 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace platform {

#if BAKE_TUNE_HEAP
namespace {

// Buffers up to this size come from the heap, not from a mapping of their
// own that is handed back, and faulted in afresh, when freed.
constexpr int kLargestHeapBuffer = 32 << 20;
// The heap grows by this much at a time and is never trimmed below it, so
// that one growth serves a whole run of usual tables.
constexpr int kHeapReserve = 128 << 20;
constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

}  // namespace

void PrepareWorkingMemory() {
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBuffer);
  mallopt(M_TRIM_THRESHOLD, kHeapReserve);
  mallopt(M_TOP_PAD, kHeapReserve);
  // One allocation past what the heap holds grows it by the reserve now
  // (volatile: an allocation that is never used may otherwise be left out).
  void* volatile probe = std::malloc(1 << 20);
  std::free(probe);
  const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0));
  if (end == static_cast<uintptr_t>(-1) || end < kHeapReserve) return;
  const uintptr_t begin = (end - kHeapReserve + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t last = end & ~(kLargePage - 1);
  // Advice only: where large pages are not to be had the heap stays as it is.
  if (last > begin) madvise(reinterpret_cast<void*>(begin), last - begin, MADV_HUGEPAGE);
}

void ReleaseFreedMemory() {
  // Up to the reserve, the heap's top stays: the next stage grows into it.
  // What is handed back are the pages inside freed blocks, on every heap.
  malloc_trim(kHeapReserve);
}
#else
void PrepareWorkingMemory() {}
void ReleaseFreedMemory() {}
#endif

}  // namespace platform
