/*
 * Keeps the registry of the last table converted, either as bytes in registry_ or as a
 * PlacedRegistry whose file a RegistryFileWriter writes on a worker, and writes it out at the
 * run's end. Each conversion calls BeginConversion, then RegistryConverted or RegistryPlaced, then
 * EndConversion; Keep comes last. Each path that discards a placed registry passes through
 * DropPlaced, which cancels the writer first.
 */
#include "buildlib/last_registry.h"

#include "buildlib/registry_file_writer.h"
#include "buildlib/run_diagnostics.h"
#include "platform/output_file.h"
#include "platform/paths.h"

namespace buildlib {

LastRegistry::LastRegistry() : writer_(std::make_unique<RegistryFileWriter>()) {}

LastRegistry::~LastRegistry() = default;

std::unique_ptr<PlacedRegistry> LastRegistry::DropPlaced() {
  // Cancelling before the move keeps the writer from still working on the registry being handed
  // back.
  writer_->Cancel();
  return std::move(placed_);
}

void LastRegistry::BeginConversion(std::string_view table_name) {
  converting_table_ = table_name;
  replaced_ = false;
}

void LastRegistry::RegistryConverted() {
  DropPlaced();
  registry_table_ = converting_table_;
  replaced_ = true;
}

void LastRegistry::RegistryPlaced(std::unique_ptr<PlacedRegistry> placed) {
  // The bytes of an earlier table are not the last registry any more.
  registry_.Release();
  DropPlaced();
  placed_ = std::move(placed);
  registry_table_ = converting_table_;
  replaced_ = true;
  // Writing begins here only for the run's last table; otherwise StartKeeping or Keep begins it.
  if (last_table_) writer_->Start(*placed_, File());
}

std::unique_ptr<PlacedRegistry> LastRegistry::TakePlacedRegistry() {
  registry_table_.clear();
  replaced_ = false;
  return DropPlaced();
}

void LastRegistry::EndConversion(KeepRegistry keep) {
  // Only a registry this conversion replaced is forgotten; when replaced_ is false,
  // registry_table_ is left as it is.
  if (keep == KeepRegistry::kNo && replaced_) {
    registry_table_.clear();
    DropPlaced();
  }
  replaced_ = false;
}

std::string LastRegistry::File() { return std::string(platform::kCurrentDirectoryPrefix) + "tempreg.reg"; }

void LastRegistry::StartKeeping() {
  if (!registry_table_.empty() && placed_ != nullptr && !writer_->started()) writer_->Start(*placed_, File());
}

void LastRegistry::Keep(RunDiagnostics& diagnostics) {
  if (registry_table_.empty()) return;
  const std::string table = std::move(registry_table_);
  // A moved-from string is only valid, so clearing makes it empty and a second Keep returns at
  // once.
  registry_table_.clear();
  std::string error;
  bool written = false;
  if (placed_ != nullptr) {
    if (!writer_->started()) writer_->Start(*placed_, File());
    written = writer_->Finish(&error);
    placed_.reset();
  } else {
    platform::OutputFile out;
    written = out.Create(File()) && out.Write(registry_.data(), registry_.size()) && out.Commit();
    if (!written) error = out.ErrorText();
  }
  if (!written) {
    diagnostics.ReportError("Can't write the registry file \"%s\" of the table \"%s\": %s.\n", File().c_str(),
                            table.c_str(), error.c_str());
    diagnostics.TableFailed();
  }
}

}  // namespace buildlib
