#include "buildlib/run_context.h"

#include <cstdarg>
#include <cstdio>

#include "buildlib/table_file_content.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "platform/system_file.h"

namespace buildlib {

int RunContext::ReportError(const char* format, ...) {
  if (stopped_) return 0;
  char message[kMaxMessageLength + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);

  std::string text = "ERROR: ";
  text += message;
  if (text.back() != '\n') text += '\n';
  platform::WriteError(text);

  if (++errors_ >= kMaxErrors) Stop(kStoppedStatus);
  return 0;
}

bool RunContext::Stop(int status) {
  if (stopped_) return false;
  stopped_ = true;
  stop_status_ = status;
  return true;
}

int RunContext::TableFailed() {
  ++failed_tables_;
  return 0;
}

int RunContext::TableMissing(std::string_view file_name) {
  ++missing_tables_;
  if (!ShowsWarnings()) return 0;
  // After the table's progress line, which standard output still holds.
  std::fflush(stdout);
  // Not counted in the run's warnings: a game may leave a table out on
  // purpose, run after run, and the count is there to tell a designer that
  // the tables read said something.
  platform::WriteError(MissingTableWarning(file_name, "its list is empty"));
  return 0;
}

void RunContext::CountWarning(bool first_of_table) {
  ++warnings_;
  if (first_of_table) ++tables_warned_;
}

std::string RunContext::WarningSummary() const {
  if (warnings_ == 0) return std::string();
  return std::to_string(warnings_) + (warnings_ == 1 ? " warning in " : " warnings in ") +
         std::to_string(tables_warned_) + (tables_warned_ == 1 ? " table\n" : " tables\n");
}

void RunContext::BeginConversion(const std::string& base_name) { conversion_ = base_name; }

void RunContext::EndConversion(KeepRegistry keep) {
  if (!stopped_) RemoveConversion(keep);
}

void RunContext::RemoveStoppedConversion() { RemoveConversion(KeepRegistry::kYes); }

std::string RunContext::LastRegistryFile() {
  return std::string(platform::kCurrentDirectoryPrefix) + "tempreg.reg";
}

void RunContext::RemoveConversion(KeepRegistry keep) {
  if (conversion_.empty()) return;
  const std::string registry_file = conversion_ + ".reg";
  std::remove((conversion_ + ".ini").c_str());
  // The last table's registry file replaces whatever stands at its shared
  // name (a link there is replaced, never written through).
  if (keep == KeepRegistry::kNo || platform::MoveFileOver(registry_file, LastRegistryFile()) != 0) {
    std::remove(registry_file.c_str());
  }
  conversion_.clear();
}

}  // namespace buildlib
