// Whether a process still runs, by its id: bake removes the scratch folders
// that checks of ended bake processes left behind (killed before they could),
// never those of one that still runs.
#ifndef BAKE_PLATFORM_PROCESS_ALIVE_H_
#define BAKE_PLATFORM_PROCESS_ALIVE_H_

namespace platform {

// True when a process with this id runs (also one of another user, which
// this process may not signal or open); false when none does.
bool IsProcessAlive(int pid);

}  // namespace platform

#endif  // BAKE_PLATFORM_PROCESS_ALIVE_H_
