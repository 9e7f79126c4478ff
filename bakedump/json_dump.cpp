/*
 * Writes a loaded database as pretty-printed JSON straight to a FILE stream. WriteJsonDump writes
 * the header keys itself and then has the model describe its top-level fields to ListsPrinter.
 * ListsPrinter converts each field through JsonWriter into a small Json value and hands it to
 * DumpPrinter, which handles the layout. Record lists are converted and printed one element at a
 * time, so only one record is ever held as a Json tree.
 */
#include "bakedump/json_dump.h"

namespace bakedump {

namespace {

constexpr int kIndent = 2;

// Every object in a dump is a record, except the one-key hex forms.
bool IsRecord(const Json& value) {
  // A one-key object under "bytes" or "bits", such as {"bytes": "4142"}, is the hex form of a
  // value, so it stays on one line.
  return value.is_object() &&
         !(value.size() == 1 && (value.contains(kBytesKey) || value.contains(kBitsKey)));
}

// Writes pieces of a pretty-printed document; the pieces come from the JSON
// library, this only places them.
class DumpPrinter {
 public:
  explicit DumpPrinter(std::FILE* out) : out_(out) {}

  // Once a write fails, ok_ stays false and the && skips every later fputs.
  void Raw(const std::string& text) { ok_ = ok_ && std::fputs(text.c_str(), out_) >= 0; }
  // `value` at `depth` levels, its first line not indented: records and
  // lists of records one member per line, anything else (numbers, texts,
  // fixed blocks, lists of texts, the hex forms of odd values) on one line.
  void Value(const Json& value, int depth) {
    // An array counts as nested when its first member is a record. Empty objects and arrays fall
    // through to the one-line case and print as {} or [].
    bool nested = IsRecord(value) || (value.is_array() && !value.empty() && IsRecord(value[0]));
    if (!nested || value.empty()) {
      Raw(value.dump());
      return;
    }
    // Closing brackets sit at the parent's indent and members one step deeper. At depth 1, members
    // are indented 4 spaces and the closing } 2 spaces.
    const std::string pad(static_cast<size_t>(depth * kIndent), ' ');
    if (value.is_object()) {
      Raw("{");
      bool first = true;
      for (const auto& item : value.items()) {
        Key(item.key(), depth + 1, first);
        first = false;
        Value(item.value(), depth + 1);
      }
      Raw("\n" + pad + "}");
      return;
    }
    Array(value.size(), depth, [&](size_t i) { Value(value[i], depth + 1); });
  }
  // An array of `count` members at `depth`, one per line; member(i) writes
  // member i.
  template <class Member>
  void Array(size_t count, int depth, Member member) {
    if (count == 0) {
      Raw("[]");
      return;
    }
    const std::string pad(static_cast<size_t>(depth * kIndent), ' ');
    Raw("[");
    for (size_t i = 0; i < count; ++i) {
      // Each member starts on a new line, after a comma unless it is the first. At depth 2,
      // members are indented 6 spaces.
      Raw((i == 0 ? "\n" : ",\n") + pad + std::string(kIndent, ' '));
      member(i);
    }
    Raw("\n" + pad + "]");
  }
  // `"key": ` at `depth`, after a comma unless it is the first of its object.
  void Key(const std::string& key, int depth, bool first) {
    // Json(key).dump() quotes and escapes the key as a JSON string.
    Raw((first ? "\n" : ",\n") + std::string(static_cast<size_t>(depth * kIndent), ' ') +
        Json(key).dump() + ": ");
  }
  bool ok() const { return ok_; }

 private:
  std::FILE* out_;
  bool ok_ = true;
};

// The top level of the database: lists of records are written element by
// element, every other field whole.
class ListsPrinter final : public buildlib::FieldVisitor {
 public:
  ListsPrinter(DumpPrinter& printer, int depth) : printer_(printer), depth_(depth) {}
  void Value(const buildlib::FieldDecl& decl, buildlib::ScalarKind kind, void* data, uint32_t count,
             bool block) override {
    Whole(decl, [&](JsonWriter& w) { w.Value(decl, kind, data, count, block); });
  }
  void Text(const buildlib::FieldDecl& decl, std::string& text) override {
    Whole(decl, [&](JsonWriter& w) { w.Text(decl, text); });
  }
  void TextList(const buildlib::FieldDecl& decl, std::vector<std::string>& list) override {
    Whole(decl, [&](JsonWriter& w) { w.TextList(decl, list); });
  }
  void ValueList(const buildlib::FieldDecl& decl, buildlib::ValueListRef& list) override {
    Whole(decl, [&](JsonWriter& w) { w.ValueList(decl, list); });
  }
  void NestedRecord(const buildlib::FieldDecl& decl, buildlib::RecordRef& record) override {
    Whole(decl, [&](JsonWriter& w) { w.NestedRecord(decl, record); });
  }
  void RecordList(const buildlib::FieldDecl& decl, buildlib::RecordListRef& list) override {
    // The key is written first. Each element is then converted by ElementToJson and printed at
    // once, so the list is never gathered into one Json array.
    printer_.Key(decl.name, depth_, first_);
    first_ = false;
    printer_.Array(list.size(), depth_,
                   [&](size_t i) { printer_.Value(ElementToJson(list, i), depth_ + 1); });
  }
  bool empty() const { return first_; }

 private:
  template <class Write>
  void Whole(const buildlib::FieldDecl& decl, Write write) {
    // A one-key object is built through JsonWriter, so the field converts exactly as it would
    // inside a nested record. Only its value is printed under the key.
    Json holder = Json::object();
    JsonWriter writer(&holder);
    write(writer);
    printer_.Key(decl.name, depth_, first_);
    first_ = false;
    printer_.Value(holder[decl.name], depth_);
  }
  DumpPrinter& printer_;
  int depth_;
  bool first_ = true;
};

}  // namespace

// Each JsonWriter method stores its field under the declared name in the target object, converting
// it through the json_values helpers.
void JsonWriter::Value(const buildlib::FieldDecl& decl, buildlib::ScalarKind kind, void* data,
                       uint32_t count, bool block) {
  (*object_)[decl.name] = ValueToJson(kind, data, count, block);
}

void JsonWriter::Text(const buildlib::FieldDecl& decl, std::string& text) {
  (*object_)[decl.name] = TextToJson(text);
}

void JsonWriter::TextList(const buildlib::FieldDecl& decl, std::vector<std::string>& list) {
  Json array = Json::array();
  for (const std::string& text : list) array.push_back(TextToJson(text));
  (*object_)[decl.name] = std::move(array);
}

void JsonWriter::ValueList(const buildlib::FieldDecl& decl, buildlib::ValueListRef& list) {
  (*object_)[decl.name] = ValueListToJson(list);
}

void JsonWriter::RecordList(const buildlib::FieldDecl& decl, buildlib::RecordListRef& list) {
  Json array = Json::array();
  for (size_t i = 0; i < list.size(); ++i) array.push_back(ElementToJson(list, i));
  (*object_)[decl.name] = std::move(array);
}

// A nested record recurses with a second writer aimed at a fresh object, which is then moved in
// under the field's name.
void JsonWriter::NestedRecord(const buildlib::FieldDecl& decl, buildlib::RecordRef& record) {
  Json object = Json::object();
  JsonWriter writer(&object);
  record.Describe(writer);
  (*object_)[decl.name] = std::move(object);
}

Json ElementToJson(buildlib::RecordListRef& list, size_t index) {
  Json object = Json::object();
  JsonWriter writer(&object);
  list.DescribeElement(index, writer);
  return object;
}

Json ObjectsToJson(const std::vector<ObjectBytes>& objects) {
  Json array = Json::array();
  for (const ObjectBytes& object : objects) {
    array.push_back(Json{{kClassKey, object.class_id},
                         {kObjectIdKey, object.object_id},
                         {kFieldsKey, Json{{kBytesKey, HexText(object.fields)}}}});
  }
  return array;
}

bool WriteJsonDump(LoadedDatabase& database, std::FILE* out) {
  DumpPrinter printer(out);
  printer.Raw("{");
  // Header keys are at depth 1. The first one passes first=true, so no comma comes before it.
  printer.Key(kKindKey, 1, true);
  printer.Value(Json(database.kind->name), 1);
  printer.Key(kVersionKey, 1, false);
  printer.Value(Json(database.version), 1);
  // The "objects" key is left out entirely when there are no stored objects.
  if (!database.objects.empty()) {
    printer.Key(kObjectsKey, 1, false);
    printer.Value(ObjectsToJson(database.objects), 1);
  }
  printer.Key(kListsKey, 1, false);
  // The "lists" object is opened by hand so that ListsPrinter can stream its members at depth 2.
  printer.Raw("{");
  ListsPrinter lists(printer, 2);
  database.model->Describe(lists);
  // With no fields, the object closes as {}. Otherwise the closing brace goes on its own line at
  // depth 1's two-space indent.
  printer.Raw(lists.empty() ? "}" : "\n  }");
  printer.Raw("\n}\n");
  // A failed flush also counts as a failed write, since buffered text may not have reached the
  // stream.
  return printer.ok() && std::fflush(out) == 0;
}

}  // namespace bakedump
