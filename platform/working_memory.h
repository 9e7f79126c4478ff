// Working memory: how a program's heap is set up before it reads tables.
//
// A build touches tens of megabytes once (table text, rows, records, the
// database's chunks), and on the machines the toolkit runs on the first touch
// of every fresh page is a trip into the system that costs more than most of
// the work done on it. Called once at start, before anything large is
// allocated, this keeps large buffers in the heap, where freed memory is
// reused for the next table instead of returned and touched afresh, and asks
// the system to back the heap with large pages, which are touched once per
// two megabytes instead of once per four kilobytes. Where the system offers
// neither, it does nothing; what a program computes never depends on it.
#ifndef BAKE_PLATFORM_WORKING_MEMORY_H_
#define BAKE_PLATFORM_WORKING_MEMORY_H_

namespace platform {

void PrepareWorkingMemory();

// Hands the pages of memory that was freed back to the system, keeping the
// top of the heap. Called between two stages of a build (the tables read, the
// database not yet serialised): what the first stage left freed on the
// helper threads' heaps and among the main heap's live blocks would otherwise
// stay counted in the program's memory through the second. It costs well
// under a millisecond for most tables, two for the largest; where the system
// offers no such thing it does nothing.
void ReleaseFreedMemory();

}  // namespace platform

#endif  // BAKE_PLATFORM_WORKING_MEMORY_H_
