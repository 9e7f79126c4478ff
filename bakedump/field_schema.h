// The shape of a declared record, taken from its Describe: every field's
// chunk id, name and kind, and for a list of records the shape of its
// elements. The raw view uses it to name chunks and to know which chunks hold
// nested chunks; the damage check uses it to know what every chunk must be.
#ifndef BAKE_BAKEDUMP_FIELD_SCHEMA_H_
#define BAKE_BAKEDUMP_FIELD_SCHEMA_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bakedump/database_kinds.h"
#include "buildlib/record_fields.h"

namespace bakedump {

enum class FieldType : uint8_t { kValue, kText, kTextList, kValueList, kRecordList, kRecord };

struct RecordSchema;

struct FieldSchema {
  uint8_t id = 0;
  std::string name;
  FieldType type = FieldType::kValue;
  // Value fields (and each element of a value list): `count` scalars of
  // `kind`; `block` for a fixed block.
  buildlib::ScalarKind kind = buildlib::ScalarKind::kInt32;
  uint32_t count = 0;
  bool block = false;
  std::shared_ptr<const RecordSchema> element;  // lists of records, nested records

  uint32_t ValueSize() const { return buildlib::ScalarSize(kind) * count; }
};

struct RecordSchema {
  std::vector<FieldSchema> fields;
  // The field declared with chunk id `id`, or null.
  const FieldSchema* Find(uint8_t id) const;
};

// The shape of a database of a declared kind (its top-level fields).
RecordSchema DatabaseSchema(const DatabaseKind& kind);

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_FIELD_SCHEMA_H_
