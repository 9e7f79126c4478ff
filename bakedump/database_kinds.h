// The databases bakedump knows: for each kind its name, the file name its
// builder writes, and the declared struct that holds it.
//
// Dump, raw view, diff and rebuild all work through a DatabaseModel, a fresh
// instance of the kind's struct seen only through its Describe, so they share
// every declaration with the builder and know nothing of one kind in
// particular. Declaring a kind is one line in database_kinds.cpp (and its
// builder's library in CMakeLists.txt).
#ifndef BAKE_BAKEDUMP_DATABASE_KINDS_H_
#define BAKE_BAKEDUMP_DATABASE_KINDS_H_

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "buildlib/record_fields.h"

namespace bakedump {

// A database of some kind, seen through its declarations only.
class DatabaseModel {
 public:
  virtual ~DatabaseModel() = default;
  virtual void Describe(buildlib::FieldVisitor& visitor) = 0;
};

template <class Database>
class DatabaseModelOf final : public DatabaseModel {
 public:
  void Describe(buildlib::FieldVisitor& visitor) override { database_.Describe(visitor); }

 private:
  Database database_;
};

struct DatabaseKind {
  const char* name;       // e.g. "levers", as given with --kind and stored in a dump
  const char* file_name;  // e.g. "levers.ldb", as its builder names the file
  // Makes an empty database of the kind; null while the kind's builder has
  // not declared its records yet.
  std::unique_ptr<DatabaseModel> (*make)();
};

template <class Database>
constexpr DatabaseKind Kind(const char* name, const char* file_name) {
  return {name, file_name,
          [] { return std::unique_ptr<DatabaseModel>(new DatabaseModelOf<Database>); }};
}

std::span<const DatabaseKind> Kinds();

// The kind called `name` (its `make` is null if not declared yet), or null.
const DatabaseKind* FindKind(std::string_view name);
// The kind of the file at `path`, from its file name: the builder's name for
// it, else its extension where only one kind uses it ("levers-old.ldb"); null
// when the name says nothing.
const DatabaseKind* KindOfFile(std::string_view path);
// The declared kinds, "levers, perks, ..." for messages.
std::string KindNames();

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_DATABASE_KINDS_H_
