/*
 * Builds a RecordSchema by describing a freshly made scratch database to a visitor. The visitor
 * records each field's id, name and type and never touches its data. Lists of records and nested
 * records recurse through an inner builder into a separate element schema, which the field holds
 * through a shared pointer.
 */
#include "bakedump/field_schema.h"

namespace bakedump {

namespace {

class SchemaBuilder final : public buildlib::FieldVisitor {
 public:
  explicit SchemaBuilder(RecordSchema* schema) : schema_(schema) {}

  void Value(const buildlib::FieldDecl& decl, buildlib::ScalarKind kind, void*, uint32_t count,
             bool block) override {
    FieldSchema& field = Add(decl, FieldType::kValue);
    field.kind = kind;
    field.count = count;
    field.block = block;
  }
  void Text(const buildlib::FieldDecl& decl, std::string&) override { Add(decl, FieldType::kText); }
  void TextList(const buildlib::FieldDecl& decl, std::vector<std::string>&) override {
    Add(decl, FieldType::kTextList);
  }
  void ValueList(const buildlib::FieldDecl& decl, buildlib::ValueListRef& list) override {
    FieldSchema& field = Add(decl, FieldType::kValueList);
    field.kind = list.kind();
    field.count = list.count();
    field.block = list.block();
  }
  void RecordList(const buildlib::FieldDecl& decl, buildlib::RecordListRef& list) override {
    // One default element shows the element's declarations; the list is a
    // scratch database's, so it may be resized.
    auto element = std::make_shared<RecordSchema>();
    // Resizing to one gives a default element whose declarations can be walked. Shrinking back to
    // zero then empties the list again.
    list.resize(1);
    SchemaBuilder inner(element.get());
    list.DescribeElement(0, inner);
    list.resize(0);
    Add(decl, FieldType::kRecordList).element = std::move(element);
  }
  void NestedRecord(const buildlib::FieldDecl& decl, buildlib::RecordRef& record) override {
    auto element = std::make_shared<RecordSchema>();
    SchemaBuilder inner(element.get());
    record.Describe(inner);
    Add(decl, FieldType::kRecord).element = std::move(element);
  }

 private:
  // The returned reference points into fields and is valid only until the next push_back, so every
  // caller sets its extra members at once.
  FieldSchema& Add(const buildlib::FieldDecl& decl, FieldType type) {
    FieldSchema field;
    field.id = decl.id;
    field.name = decl.name;
    field.type = type;
    schema_->fields.push_back(std::move(field));
    return schema_->fields.back();
  }
  RecordSchema* schema_;
};

}  // namespace

// The search is linear, so when two fields share an id, the first one declared wins.
const FieldSchema* RecordSchema::Find(uint8_t id) const {
  for (const FieldSchema& field : fields) {
    if (field.id == id) return &field;
  }
  return nullptr;
}

RecordSchema DatabaseSchema(const DatabaseKind& kind) {
  RecordSchema schema;
  // This requires kind.make to be set. The scratch database lives only while Describe runs.
  std::unique_ptr<DatabaseModel> scratch = kind.make();
  SchemaBuilder builder(&schema);
  scratch->Describe(builder);
  return schema;
}

}  // namespace bakedump
