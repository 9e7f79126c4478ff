// Windows: nothing to do. The system has no file size limit that ends a
// program by signal; a write past what the disk holds simply fails.
#include "platform/file_size_signal.h"

namespace platform {

void IgnoreFileSizeSignal() {}

}  // namespace platform
