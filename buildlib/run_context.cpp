#include "buildlib/run_context.h"

#include <cstdarg>
#include <cstdio>

#include "buildlib/finding.h"
#include "buildlib/registry_file_writer.h"
#include "buildlib/table_ahead.h"
#include "buildlib/table_file_content.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/system_file.h"

namespace buildlib {

RunContext::RunContext(Voice voice)
    : quiet_(voice == Voice::kQuiet), writer_(std::make_unique<RegistryFileWriter>()) {}

RunContext::~RunContext() = default;

int RunContext::ReportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ReportErrorV(false, format, args);
  va_end(args);
  return 0;
}

int RunContext::ReportErrorToLocate(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ReportErrorV(true, format, args);
  va_end(args);
  return 0;
}

int RunContext::ReportErrorV(bool to_locate, const char* format, va_list args) {
  if (stopped_) return 0;
  char message[kMaxMessageLength + 1];
  std::vsnprintf(message, sizeof message, format, args);

  std::string text = "ERROR: ";
  text += message;
  if (text.back() != '\n') text += '\n';
  if (!quiet_) {
    Finding finding = Finding::Error();
    if (to_locate) {
      HoldFinding(std::move(finding), text);
    } else {
      TellFinding(std::move(finding), text);
    }
  }

  if (++errors_ >= kMaxErrors) Stop(kStoppedStatus);
  return 0;
}

bool RunContext::Stop(int status) {
  if (stopped_) return false;
  stopped_ = true;
  stop_status_ = status;
  return !quiet_;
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
  TellFinding(Finding::Warning(std::string(file_name)), MissingTableWarning(file_name, "its list is empty"));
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

void RunContext::BeginConversion(std::string_view table_name) {
  converting_table_ = table_name;
  replaced_ = false;
}

void RunContext::RegistryConverted() {
  writer_->Cancel();
  placed_.reset();
  registry_table_ = converting_table_;
  replaced_ = true;
}

void RunContext::RegistryPlaced(std::unique_ptr<PlacedRegistry> placed) {
  // The bytes of an earlier table are not the last registry any more.
  registry_.Release();
  writer_->Cancel();
  placed_ = std::move(placed);
  registry_table_ = converting_table_;
  replaced_ = true;
  if (last_table_) writer_->Start(*placed_, LastRegistryFile());
}

std::unique_ptr<PlacedRegistry> RunContext::TakePlacedRegistry() {
  writer_->Cancel();
  registry_table_.clear();
  replaced_ = false;
  return std::move(placed_);
}

void RunContext::StartTableAhead() {
  if (table_after_ == nullptr || ahead_ != nullptr) return;
  ahead_ = std::make_unique<TableAhead>(*table_after_);
  table_after_ = nullptr;
}

void RunContext::SetTableAhead(std::unique_ptr<TableAhead> ahead) { ahead_ = std::move(ahead); }

std::unique_ptr<TableAhead> RunContext::TakeTableAhead() { return std::move(ahead_); }

bool RunContext::PreparingTableAhead() const { return ahead_ != nullptr && ahead_->busy(); }

void RunContext::EndConversion(KeepRegistry keep) {
  if (stopped_) return;
  if (keep == KeepRegistry::kNo && replaced_) {
    registry_table_.clear();
    writer_->Cancel();
    placed_.reset();
  }
  replaced_ = false;
}

std::string RunContext::LastRegistryFile() {
  return std::string(platform::kCurrentDirectoryPrefix) + "tempreg.reg";
}

void RunContext::StartKeepingLastRegistry() {
  if (!registry_table_.empty() && placed_ != nullptr && !writer_->started()) {
    writer_->Start(*placed_, LastRegistryFile());
  }
}

void RunContext::KeepLastRegistry() {
  if (registry_table_.empty()) return;
  const std::string table = std::move(registry_table_);
  registry_table_.clear();
  std::string error;
  bool written = false;
  if (placed_ != nullptr) {
    if (!writer_->started()) writer_->Start(*placed_, LastRegistryFile());
    written = writer_->Finish(&error);
    placed_.reset();
  } else {
    platform::OutputFile out;
    written = out.Create(LastRegistryFile()) && out.Write(registry_.data(), registry_.size()) && out.Commit();
    if (!written) error = out.ErrorText();
  }
  if (!written) {
    ReportError("Can't write the registry file \"%s\" of the table \"%s\": %s.\n",
                LastRegistryFile().c_str(), table.c_str(), error.c_str());
    TableFailed();
  }
}

}  // namespace buildlib
