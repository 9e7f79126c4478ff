// ScratchFile: the readers that take a file name get each input through one
// file of this process's own, rewritten for every input.
#ifndef BAKE_FUZZ_SCRATCH_FILE_H_
#define BAKE_FUZZ_SCRATCH_FILE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzz {

// Writes the bytes to the process's scratch file (created in the system's
// folder for temporary files, $TMPDIR or /tmp on POSIX, on first use; removed
// at exit) and returns its path; empty when it
// could not be written.
std::string WriteScratchFile(const uint8_t* data, size_t size);

// Opens the same scratch file emptied for reading and writing ("w+b"), for a
// check that has a writer's output to read back; null when it cannot.
std::FILE* OpenScratchFile();

}  // namespace fuzz

#endif  // BAKE_FUZZ_SCRATCH_FILE_H_
