// POSIX: SIGXFSZ ignored, so that a write past `ulimit -f` fails with EFBIG.
#include "platform/file_size_signal.h"

#include <csignal>

namespace platform {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
