// A Windows command line made from a program path and its arguments.
//
// A Windows program receives one text and its C run-time cuts it into
// arguments again: white space separates them, quotation marks group them,
// and backslashes are literal unless they stand before a quotation mark.
// Quoting every argument by those rules lets paths with spaces, quotation
// marks or a trailing backslash reach the converter exactly as given.
#ifndef BAKE_PLATFORM_COMMAND_LINE_H_
#define BAKE_PLATFORM_COMMAND_LINE_H_

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One argument in quotation marks, with each quotation mark and each run of
// backslashes before a quotation mark (or before the closing one) escaped.
std::string QuoteArgument(std::string_view argument);

// The quoted program followed by the quoted arguments, separated by blanks.
std::string CommandLine(const std::string& program, const std::vector<std::string>& args);

}  // namespace platform

#endif  // BAKE_PLATFORM_COMMAND_LINE_H_
