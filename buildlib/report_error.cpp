/*
 * Formats, prints and counts errors in process-wide state; the kMaxErrors-th error calls the
 * handler, if one is set, and then exits.
 */
#include "buildlib/report_error.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"

namespace buildlib {

namespace {
int error_count = 0;
LastErrorHandler last_error_handler = nullptr;
}  // namespace

void SetLastErrorHandler(LastErrorHandler handler) { last_error_handler = handler; }

int ReportError(const char* format, ...) {
  char message[kMaxMessageLength + 1];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts the message to kMaxMessageLength bytes and always ends it with a terminator.
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);

  std::string text = "ERROR: ";
  text += message;
  // text always holds "ERROR: ", so back() is defined even for an empty message.
  if (text.back() != '\n') text += '\n';
  platform::WriteError(text);

  if (++error_count >= kMaxErrors) {
    if (last_error_handler != nullptr) last_error_handler();
    std::exit(-1);
  }
  return 0;
}

// Accepts and ignores its arguments.
void Trace(const char* /*format*/, ...) {}

int ErrorCount() { return error_count; }

}  // namespace buildlib
