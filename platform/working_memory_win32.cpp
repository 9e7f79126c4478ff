// Windows: the system heap already reuses freed memory; nothing to prepare.
#include "platform/working_memory.h"

namespace platform {

void PrepareWorkingMemory() {}

}  // namespace platform
