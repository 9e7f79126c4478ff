/*
 * Sends a run's output to the process's standard streams. Out writes to stdout through the C
 * library's buffer until FlushOut, Err goes through platform::WriteError, and Find hands each
 * finding to the handling its FindingWay names.
 */
#include "buildlib/console_sink.h"

#include <cstdio>

#include "platform/console.h"

namespace buildlib {

void ConsoleSink::Out(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void ConsoleSink::FlushOut() { std::fflush(stdout); }

void ConsoleSink::Err(std::string_view text) { platform::WriteError(text); }

void ConsoleSink::Find(FindingWay way, Finding finding, std::string_view printed) {
  switch (way) {
    case FindingWay::kTold:
      TellFinding(std::move(finding), printed);
      return;
    case FindingWay::kHeld:
      HoldFinding(std::move(finding), printed);
      return;
    case FindingWay::kLocated:
      TellLocatedFinding(std::move(finding), printed);
      return;
    case FindingWay::kPrintedOut:
      RecordFinding(std::move(finding), printed);
      return;
  }
}

MessageSink& ProcessConsole() {
  // A single function-local static, made on first call and shared by every caller.
  static ConsoleSink console;
  return console;
}

}  // namespace buildlib
