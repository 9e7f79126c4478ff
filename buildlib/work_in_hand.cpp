/*
 * Turns a WorkInHand's file and current task into the located message that ends a run out of
 * memory.
 */
#include "buildlib/work_in_hand.h"

namespace buildlib {

void WorkInHand::Writing(std::string_view path, std::string_view what) {
  Set(path, std::string("writing ").append(what));
}

std::string WorkInHand::OutOfMemoryMessage() const {
  std::string message = file_ + ": error: out of memory";
  // doing_ is empty only before any Set, while file_ still names the program, so the message then
  // just says "out of memory".
  if (!doing_.empty()) message += " while " + doing_;
  return message + "; no database was written\n";
}

}  // namespace buildlib
