// The JSON dump of a database: its kind, its version, its stored objects if
// it has any, and under "lists" every top-level field by its declared name,
// each record an object of its fields by name, in declaration order:
//
//   {
//     "kind": "levers",
//     "version": 1,
//     "lists": {
//       "Levers": [
//         {
//           "Name": "Gate Lever",
//           "Places": [1.5, 2.5, 3.0, 4.0],
//           ...
//
// Values are written as json_values.h says. A stored object is
// {"class": <class id>, "id": <object id>, "fields": {"bytes": "<hex>"}}:
// no class of the toolkit stores objects, so their fields stay bytes.
// Records are written one at a time, so a dump of a large database never
// holds the whole JSON text in memory as a tree.
#ifndef BAKE_BAKEDUMP_JSON_DUMP_H_
#define BAKE_BAKEDUMP_JSON_DUMP_H_

#include <cstdio>
#include <string>

#include "bakedump/database_file.h"
#include "bakedump/json_values.h"

namespace bakedump {

// Top-level keys of a dump.
inline constexpr const char* kKindKey = "kind";
inline constexpr const char* kVersionKey = "version";
inline constexpr const char* kObjectsKey = "objects";
inline constexpr const char* kListsKey = "lists";
// Keys of a stored object.
inline constexpr const char* kClassKey = "class";
inline constexpr const char* kObjectIdKey = "id";
inline constexpr const char* kFieldsKey = "fields";

// Puts every field a visited record declares into a JSON object by name.
class JsonWriter final : public buildlib::FieldVisitor {
 public:
  explicit JsonWriter(Json* object) : object_(object) {}
  void Value(const buildlib::FieldDecl& decl, buildlib::ScalarKind kind, void* data, uint32_t count,
             bool block) override;
  void Text(const buildlib::FieldDecl& decl, std::string& text) override;
  void TextList(const buildlib::FieldDecl& decl, std::vector<std::string>& list) override;
  void ValueList(const buildlib::FieldDecl& decl, buildlib::ValueListRef& list) override;
  void RecordList(const buildlib::FieldDecl& decl, buildlib::RecordListRef& list) override;
  void NestedRecord(const buildlib::FieldDecl& decl, buildlib::RecordRef& record) override;

 private:
  Json* object_;
};

// Element `index` of a list as a JSON object.
Json ElementToJson(buildlib::RecordListRef& list, size_t index);

// The stored objects as a dump shows them.
Json ObjectsToJson(const std::vector<ObjectBytes>& objects);

// Writes the dump of a loaded database to `out`. False if writing failed.
bool WriteJsonDump(LoadedDatabase& database, std::FILE* out);

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_JSON_DUMP_H_
