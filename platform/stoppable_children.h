// Inside the platform layer: the children to end on a stop request
// (stop_request.h), kept where a signal handler may reach them.
#ifndef BAKE_PLATFORM_STOPPABLE_CHILDREN_H_
#define BAKE_PLATFORM_STOPPABLE_CHILDREN_H_

namespace platform {

#ifdef _WIN32
// Puts a child created suspended into the job that a stop request ends;
// ends it at once when a request came already.
void AddStoppableChild(void* process_handle);
#else
// Notes a child that leads its own process group; kills the group at once
// when a request came already.
void AddStoppableChild(int pid);
// Forgets it: called before the child is reaped, so its id, free for reuse
// once reaped, is never signalled.
void RemoveStoppableChild(int pid);
#endif

// Ends every stoppable child. Safe in a signal handler.
void StopStoppableChildren();

}  // namespace platform

#endif  // BAKE_PLATFORM_STOPPABLE_CHILDREN_H_
