// ScratchFile: the readers that take a file name get each input through one
// file of this process's own, rewritten for every input.
#ifndef BAKE_FUZZ_SCRATCH_FILE_H_
#define BAKE_FUZZ_SCRATCH_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Writes the bytes to the process's scratch file (created in the system's
// folder for temporary files, $TMPDIR or /tmp on POSIX, on first use; removed
// at exit) and returns its path; empty when it
// could not be written.
std::string WriteScratchFile(const uint8_t* data, size_t size);

}  // namespace fuzz

#endif  // BAKE_FUZZ_SCRATCH_FILE_H_
