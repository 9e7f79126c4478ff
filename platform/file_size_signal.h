// The file size limit as a write error: past a limit set with `ulimit -f`
// the system ends a writing program by signal unless the program ignores
// that signal, and then the write fails as on a full disk. Every program of
// the toolkit ignores it at start, so that it reports the failed write and
// removes its temporary files instead of leaving them behind.
#ifndef BAKE_PLATFORM_FILE_SIZE_SIGNAL_H_
#define BAKE_PLATFORM_FILE_SIZE_SIGNAL_H_

namespace platform {

// Makes a write past the file size limit fail with EFBIG instead of ending
// the program.
void IgnoreFileSizeSignal();

}  // namespace platform

#endif  // BAKE_PLATFORM_FILE_SIZE_SIGNAL_H_
