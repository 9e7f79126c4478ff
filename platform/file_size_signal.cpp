/*
 * Ignores SIGXFSZ, so writes past the size limit fail with EFBIG.
 */
#include "platform/file_size_signal.h"

#include <csignal>

namespace platform {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
