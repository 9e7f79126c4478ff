// Windows: the system heap already reuses freed memory; nothing to prepare,
// nothing to hand back between stages.
#include "platform/working_memory.h"

namespace platform {

void PrepareWorkingMemory() {}
void ReleaseFreedMemory() {}

}  // namespace platform
