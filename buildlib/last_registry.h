// LastRegistry: the registry of the table a run converted last, in memory,
// and its file, the only registry file a run ever writes.
//
// The converter writes the registry of the table being converted over the
// one in memory only once that table is sure to convert; until then it
// holds the registry of the last table converted. The table's rows are read
// from it, and as the run ends the last one becomes the file
// LastRegistryFile() (KeepLastRegistry). Its memory serves table after
// table. A registry placed without its bytes (PlacedRegistry) stands in for
// them, and its file is written on a worker (RegistryFileWriter): from the
// moment it is placed when its table is the last the run converts, else as
// the run ends. A registry that stops being the last has its writing
// cancelled in one place (DropPlaced).
#ifndef BAKE_BUILDLIB_LAST_REGISTRY_H_
#define BAKE_BUILDLIB_LAST_REGISTRY_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/large_buffer.h"

namespace buildlib {

class RegistryFileWriter;
class RunDiagnostics;

// A table's registry placed but not written (Converter::PlaceSections): it
// holds the table its bytes are made from, and writes them only if it is the
// run's last registry.
class PlacedRegistry {
 public:
  PlacedRegistry() = default;
  virtual ~PlacedRegistry() = default;
  PlacedRegistry(const PlacedRegistry&) = delete;
  PlacedRegistry& operator=(const PlacedRegistry&) = delete;
  // Hands the registry's bytes to `deliver`, piece by piece; false when it
  // refused one. Reads nothing that the table's rows change while they are
  // read, so the bytes may be written beside the reading.
  using Deliver = std::function<bool(const char* data, size_t size)>;
  virtual bool WriteTo(const Deliver& deliver) = 0;
};

// Whether the registry of a conversion is kept as the run's last one.
enum class KeepRegistry : uint8_t { kNo, kYes };

class LastRegistry {
 public:
  LastRegistry();
  ~LastRegistry();
  LastRegistry(const LastRegistry&) = delete;
  LastRegistry& operator=(const LastRegistry&) = delete;

  // The registry's bytes in memory.
  platform::LargeBuffer& registry() { return registry_; }
  // A conversion of the table `table_name` begins.
  void BeginConversion(std::string_view table_name);
  // The converter has replaced the registry with the table's.
  void RegistryConverted();
  // The converter has placed the table's registry without its bytes: it
  // replaces the registry, and is written in its place as the run ends.
  void RegistryPlaced(std::unique_ptr<PlacedRegistry> placed);
  // Hands over the registry the conversion in progress placed; there is
  // then no registry to keep.
  std::unique_ptr<PlacedRegistry> TakePlacedRegistry();
  // The table built next is the last the run converts: a registry it places
  // is the run's last registry, and its file is begun at once.
  void set_last_table(bool last) { last_table_ = last; }
  // The conversion is over; kNo when its table gave no records, whose
  // registry then is not the last one (and no earlier one is left to be).
  void EndConversion(KeepRegistry keep);
  // Begins writing the last registry on the writer's worker, for the run to
  // do other work until KeepLastRegistry waits for it.
  void StartKeeping();
  // As the run ends: the registry of the last table converted is written as
  // LastRegistryFile(). One that cannot be written is an error of
  // `diagnostics` that fails that table.
  void Keep(RunDiagnostics& diagnostics);

  // Where the registry file of the last converted table stays after a run:
  // "./tempreg.reg", or ".\tempreg.reg" on Windows. It is replaced whole or
  // not at all (a link there is replaced, never written through).
  static std::string File();

 private:
  // The placed registry, its writing cancelled: the one way a placed
  // registry stops being the last.
  std::unique_ptr<PlacedRegistry> DropPlaced();

  platform::LargeBuffer registry_;
  std::unique_ptr<PlacedRegistry> placed_;  // the registry instead of registry_'s bytes
  bool last_table_ = false;
  // Writes placed_ into its file; declared after it, so that it stops first.
  std::unique_ptr<RegistryFileWriter> writer_;
  std::string converting_table_;  // the file name of the table being converted
  std::string registry_table_;    // whose registry registry_ holds; empty: none to keep
  bool replaced_ = false;         // the conversion in progress replaced the registry
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_LAST_REGISTRY_H_
