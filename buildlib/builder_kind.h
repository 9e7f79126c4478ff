// BuilderKind: one builder as the rest of the toolkit sees it, without running
// it: its program, its banner's title, the kind and file name of the database
// it writes, its frame's family, the tables it reads, and an empty database
// seen through its declarations.
//
// Each builder exports its kind (<builder>/<builder>_kind.h) and takes its own
// names from it, so each is written once; builders/ gathers every kind into
// the one list that the inspector, the fuzz checks, the test suites and the
// scripts read.
#ifndef BAKE_BUILDLIB_BUILDER_KIND_H_
#define BAKE_BUILDLIB_BUILDER_KIND_H_

#include <cstdint>
#include <memory>
#include <span>

#include "buildlib/record_fields.h"

namespace buildlib {

// A database of some kind, seen through its declarations only.
class DatabaseModel {
 public:
  virtual ~DatabaseModel() = default;
  virtual void Describe(FieldVisitor& visitor) = 0;
};

template <class Database>
class DatabaseModelOf final : public DatabaseModel {
 public:
  void Describe(FieldVisitor& visitor) override { database_.Describe(visitor); }

 private:
  Database database_;
};

// The two families of builders: their frames end with different statuses and
// word their messages differently (see FrameConventions).
enum class BuilderFamily : uint8_t { kTable, kDirectTable };

struct BuilderKind {
  const char* program;    // e.g. "switchbake", the program's file name without suffix
  const char* title;      // e.g. "Levers database builder.\n", the banner's first line
  const char* name;       // e.g. "levers", as given to bakedump with --kind and stored in a dump
  const char* file_name;  // e.g. "levers.ldb", the file written into the output directory
  BuilderFamily family;
  // The tables read from the current directory, in the order "--help" lists them.
  std::span<const char* const> tables;
  // Makes an empty database of the kind.
  std::unique_ptr<DatabaseModel> (*make)();
};

// The kind whose empty database is a `Database`.
template <class Database>
constexpr BuilderKind KindOf(const char* program, const char* title, const char* name,
                             const char* file_name, BuilderFamily family,
                             std::span<const char* const> tables) {
  return {program, title, name, file_name, family, tables,
          [] { return std::unique_ptr<DatabaseModel>(new DatabaseModelOf<Database>); }};
}

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_BUILDER_KIND_H_
