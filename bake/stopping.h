// Whether the user stopped bake (Ctrl-C, or a termination request). The
// builders bake started were made to end with it, so once a stop is asked
// for every part of a run returns without recording or showing anything
// more: a database half made is never moved in, a state never written.
#ifndef BAKE_BAKE_STOPPING_H_
#define BAKE_BAKE_STOPPING_H_

#include "platform/stop_request.h"

namespace bake {

inline bool Stopping() { return platform::StopRequested() != platform::StopRequest::kNone; }

// What a round or a check returns when it was stopped.
inline constexpr int kStopped = -2;

}  // namespace bake

#endif  // BAKE_BAKE_STOPPING_H_
