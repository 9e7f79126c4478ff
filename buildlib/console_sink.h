// ConsoleSink: the message sink of a program run (message_sink.h): standard
// output and standard error, and every finding also in the diagnostics file
// the environment names (buildlib/finding.h).
//
// Standard output is buffered as the C library buffers it and goes out when
// FlushOut says so, before a line on standard error that must follow it;
// standard error is written at once. The findings of all the sinks of a
// process go to one diagnostics file, in the order they are printed. Only
// the program frames make one.
#ifndef BAKE_BUILDLIB_CONSOLE_SINK_H_
#define BAKE_BUILDLIB_CONSOLE_SINK_H_

#include "buildlib/message_sink.h"

namespace buildlib {

class ConsoleSink final : public MessageSink {
 public:
  void Out(std::string_view text) override;
  void FlushOut() override;
  void Err(std::string_view text) override;
  void Find(FindingWay way, Finding finding, std::string_view printed) override;
};

// The console of the process, for the calls still made outside a program
// frame (a tool's own checks, a test) that do not name a sink.
MessageSink& ProcessConsole();

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_CONSOLE_SINK_H_
