// RunChild, the same on every system: a child started and waited for.
#include "platform/child_process.h"

namespace platform {

ProcessResult RunChild(const std::string& program, const std::vector<std::string>& args,
                       const ChildSetup& setup) {
  ChildProcess child;
  const int error = child.Start(program, args, setup);
  if (error != 0) {
    ProcessResult result;
    result.error = error;
    return result;
  }
  return child.Wait();
}

}  // namespace platform
