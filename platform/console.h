// Console output for errors. Errors go to standard error on every system,
// Windows included, never to a message box: a modal box would stop an
// unattended build until someone closed it. The text is written unbuffered,
// so it reaches the user even when the process ends right afterwards (on
// Windows the C run-time writes each line feed as CR LF, as for all console
// text).
#ifndef BAKE_PLATFORM_CONSOLE_H_
#define BAKE_PLATFORM_CONSOLE_H_

#include <string_view>

namespace platform {

// Writes `text` to standard error exactly as given (no prefix, no line feed added).
void WriteError(std::string_view text);

}  // namespace platform

#endif  // BAKE_PLATFORM_CONSOLE_H_
