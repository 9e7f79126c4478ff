/*
 * Compares two loaded databases by letting each record describe its fields to a FieldVisitor.
 * FieldCollector keeps the fields of one record, and Differ pairs the two sides field by field,
 * writing a line for each leaf field that differs. Record lists and nested records are reached by
 * describing the record again with FieldPicker, so that both sides' references are live while
 * Lists or Records runs on them. Lists are matched by RecordKey (name plus occurrence), giving
 * removed, compared and added lines. DiffDatabases first compares the version and the objects,
 * then the model.
 */
#include "bakedump/record_diff.h"

#include <cstring>
#include <functional>
#include <map>

#include "bakedump/field_schema.h"
#include "bakedump/json_dump.h"

namespace bakedump {

namespace {

using Describe = std::function<void(buildlib::FieldVisitor&)>;

// One field of a visited record; record lists are only marked (their
// references live only during the visit, see WithList).
struct FieldRef {
  // Value data and text pointers are read after the visit returns, by SameField and FieldJson;
  // value lists are copied instead, and record lists only marked.
  const char* name = "";
  FieldType type = FieldType::kValue;
  buildlib::ScalarKind kind = buildlib::ScalarKind::kInt32;
  void* data = nullptr;
  uint32_t count = 0;
  bool block = false;
  std::string* text = nullptr;
  std::vector<std::string>* texts = nullptr;
  // A value list, taken while its reference lives: its bytes to compare,
  // its values to show.
  std::string list_bytes;
  Json values;
};

class FieldCollector final : public buildlib::FieldVisitor {
 public:
  void Value(const buildlib::FieldDecl& decl, buildlib::ScalarKind kind, void* data, uint32_t count,
             bool block) override {
    FieldRef& f = Add(decl, FieldType::kValue);
    f.kind = kind;
    f.data = data;
    f.count = count;
    f.block = block;
  }
  void Text(const buildlib::FieldDecl& decl, std::string& text) override {
    Add(decl, FieldType::kText).text = &text;
  }
  void TextList(const buildlib::FieldDecl& decl, std::vector<std::string>& list) override {
    Add(decl, FieldType::kTextList).texts = &list;
  }
  void ValueList(const buildlib::FieldDecl& decl, buildlib::ValueListRef& list) override {
    FieldRef& f = Add(decl, FieldType::kValueList);
    // Bytes per element: ScalarSize times the count per element. With a ScalarSize of 4 and a
    // count of 2, each element appends 8 bytes, so a 3-element list gives 24.
    const size_t size = buildlib::ScalarSize(list.kind()) * list.count();
    for (size_t i = 0; i < list.size(); ++i) {
      f.list_bytes.append(static_cast<const char*>(list.data(i)), size);
    }
    // Kept only to be shown in a "changed" line; equality is decided on list_bytes.
    f.values = ValueListToJson(list);
  }
  void RecordList(const buildlib::FieldDecl& decl, buildlib::RecordListRef&) override {
    Add(decl, FieldType::kRecordList);
  }
  void NestedRecord(const buildlib::FieldDecl& decl, buildlib::RecordRef&) override {
    Add(decl, FieldType::kRecord);
  }
  std::vector<FieldRef> fields;

 private:
  // The returned reference is into fields and is only valid until the next Add, so each visitor
  // method is done with it before returning.
  FieldRef& Add(const buildlib::FieldDecl& decl, FieldType type) {
    fields.push_back(FieldRef{});
    fields.back().name = decl.name;
    fields.back().type = type;
    return fields.back();
  }
};

using ListUse = std::function<void(buildlib::RecordListRef&)>;
using RecordUse = std::function<void(buildlib::RecordRef&)>;

// Calls `use_list` or `use_record` with field number `target` of a record,
// when that is a list of records or a nested record.
class FieldPicker final : public buildlib::FieldVisitor {
 public:
  // The uses are held by reference, so the picker must not outlive them; WithField keeps both
  // within one call.
  FieldPicker(size_t target, const ListUse& use_list, const RecordUse& use_record)
      : target_(target), use_list_(use_list), use_record_(use_record) {}
  void Value(const buildlib::FieldDecl&, buildlib::ScalarKind, void*, uint32_t, bool) override {
    ++seen_;
  }
  void Text(const buildlib::FieldDecl&, std::string&) override { ++seen_; }
  void TextList(const buildlib::FieldDecl&, std::vector<std::string>&) override { ++seen_; }
  void ValueList(const buildlib::FieldDecl&, buildlib::ValueListRef&) override { ++seen_; }
  void RecordList(const buildlib::FieldDecl&, buildlib::RecordListRef& list) override {
    // seen_ counts every field of every type, so the number matches the index FieldCollector gave
    // the same field when the same record was described in the same order.
    if (seen_++ == target_ && use_list_) use_list_(list);
  }
  void NestedRecord(const buildlib::FieldDecl&, buildlib::RecordRef& record) override {
    if (seen_++ == target_ && use_record_) use_record_(record);
  }

 private:
  size_t target_;
  size_t seen_ = 0;
  const ListUse& use_list_;
  const RecordUse& use_record_;
};

// The callback runs inside the describe call, while the list or record reference handed to the
// picker is still alive.
void WithField(const Describe& record, size_t field, const ListUse& use_list,
               const RecordUse& use_record) {
  FieldPicker picker(field, use_list, use_record);
  record(picker);
}

Json FieldJson(const FieldRef& f) {
  switch (f.type) {
    case FieldType::kValue:
      return ValueToJson(f.kind, f.data, f.count, f.block);
    case FieldType::kText:
      return TextToJson(*f.text);
    case FieldType::kTextList: {
      Json array = Json::array();
      for (const std::string& text : *f.texts) array.push_back(TextToJson(text));
      return array;
    }
    case FieldType::kValueList:
      return f.values;
    case FieldType::kRecordList:
    case FieldType::kRecord:
      break;
  }
  // Record lists and nested records have no single value to show; Records handles them before it
  // would ask.
  return Json();
}

bool SameField(const FieldRef& a, const FieldRef& b) {
  // Only a's type is checked; Records pairs fields by position, and the pointers of b are read as
  // the same type.
  switch (a.type) {
    case FieldType::kValue: {
      // An empty block may have no storage at all.
      const size_t size = buildlib::ScalarSize(a.kind) * a.count;
      // Counts are compared first, so size from a alone is enough; a size of 0 skips memcmp, whose
      // pointers may be null.
      return a.count == b.count && (size == 0 || std::memcmp(a.data, b.data, size) == 0);
    }
    case FieldType::kText:
      return *a.text == *b.text;
    case FieldType::kTextList:
      return *a.texts == *b.texts;
    case FieldType::kValueList:
      return a.list_bytes == b.list_bytes;
    case FieldType::kRecordList:
    case FieldType::kRecord:
      break;
  }
  return true;
}

// A record's key within its list: its name and which of that name it is.
struct RecordKey {
  std::string name;
  size_t occurrence = 0;  // 1 for the first record of this name
  bool operator<(const RecordKey& other) const {
    return name != other.name ? name < other.name : occurrence < other.occurrence;
  }
  std::string Label() const {
    // For example, the third unnamed record is "#3", a first "Gate" is "\"Gate\"", and a second
    // "Gate" is "\"Gate\"#2".
    if (name.empty()) return "#" + std::to_string(occurrence);
    std::string label = TextToJson(name).dump();
    return occurrence > 1 ? label + "#" + std::to_string(occurrence) : label;
  }
};

std::vector<RecordKey> KeysOf(buildlib::RecordListRef& list) {
  std::map<std::string, size_t> seen;
  std::vector<RecordKey> keys(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    // Unnamed records all share the empty name, so their occurrence is their position among the
    // unnamed ones, counting from 1.
    keys[i].name = list.ElementName(i);
    keys[i].occurrence = ++seen[keys[i].name];
  }
  return keys;
}

class Differ {
 public:
  void Records(const Describe& before, const Describe& after, const std::string& path) {
    FieldCollector a;
    FieldCollector b;
    before(a);
    after(b);
    // Fields are paired by position, up to the shorter of the two records.
    for (size_t k = 0; k < a.fields.size() && k < b.fields.size(); ++k) {
      const FieldRef& x = a.fields[k];
      const FieldRef& y = b.fields[k];
      const std::string field_path = path + Json(x.name).dump();
      if (x.type == FieldType::kRecordList) {
        // The inner describe runs while the old list's reference is still alive, so Lists sees
        // both lists at once.
        WithField(
            before, k,
            [&](buildlib::RecordListRef& old_list) {
              WithField(
                  after, k,
                  [&](buildlib::RecordListRef& new_list) {
                    Lists(old_list, new_list, field_path + " ");
                  },
                  nullptr);
            },
            nullptr);
      } else if (x.type == FieldType::kRecord) {
        WithField(before, k, nullptr, [&](buildlib::RecordRef& old_record) {
          WithField(after, k, nullptr, [&](buildlib::RecordRef& new_record) {
            Records([&](buildlib::FieldVisitor& v) { old_record.Describe(v); },
                    [&](buildlib::FieldVisitor& v) { new_record.Describe(v); }, field_path + " ");
          });
        });
      } else if (!SameField(x, y)) {
        // Both sides are shown as in a dump, for example: changed "Levers" "Gate Lever" "Scale":
        // 1.0 -> 1.5.
        lines.push_back("changed " + field_path + ": " + FieldJson(x).dump() + " -> " +
                        FieldJson(y).dump());
      }
    }
  }

  std::vector<std::string> lines;

 private:
  void Lists(buildlib::RecordListRef& before, buildlib::RecordListRef& after,
             const std::string& path) {
    std::vector<RecordKey> old_keys = KeysOf(before);
    std::vector<RecordKey> new_keys = KeysOf(after);
    std::map<RecordKey, size_t> new_index;
    // Keys within one list are unique, since each repeat of a name has a higher occurrence, so
    // emplace never drops an entry.
    for (size_t j = 0; j < new_keys.size(); ++j) new_index.emplace(new_keys[j], j);
    std::vector<bool> matched(new_keys.size(), false);
    // The old list is walked in order, so lines follow before's records; new records that no old
    // key matched are listed only afterwards.
    for (size_t i = 0; i < old_keys.size(); ++i) {
      auto found = new_index.find(old_keys[i]);
      if (found == new_index.end()) {
        lines.push_back("removed " + path + old_keys[i].Label());
        continue;
      }
      size_t j = found->second;
      matched[j] = true;
      Records([&](buildlib::FieldVisitor& v) { before.DescribeElement(i, v); },
              [&](buildlib::FieldVisitor& v) { after.DescribeElement(j, v); },
              path + old_keys[i].Label() + " ");
    }
    for (size_t j = 0; j < new_keys.size(); ++j) {
      if (!matched[j]) lines.push_back("added " + path + new_keys[j].Label());
    }
  }
};

}  // namespace

std::vector<std::string> DiffDatabases(LoadedDatabase& before, LoadedDatabase& after) {
  Differ differ;
  // The version, then the objects (compared in their JSON form), then the model's fields and
  // records, in that order.
  if (before.version != after.version) {
    differ.lines.push_back("changed version: " + std::to_string(before.version) + " -> " +
                           std::to_string(after.version));
  }
  Json old_objects = ObjectsToJson(before.objects);
  Json new_objects = ObjectsToJson(after.objects);
  if (old_objects != new_objects) {
    differ.lines.push_back("changed objects: " + old_objects.dump() + " -> " + new_objects.dump());
  }
  differ.Records([&](buildlib::FieldVisitor& v) { before.model->Describe(v); },
                 [&](buildlib::FieldVisitor& v) { after.model->Describe(v); }, "");
  return std::move(differ.lines);
}

}  // namespace bakedump
