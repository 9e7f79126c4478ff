/*
 * Turns a JSON dump back into database bytes. RebuildDatabase parses the text with StreamingFill
 * as the parser callback. StreamingFill reads each record-list element into a fresh model as soon
 * as it is parsed and drops it from the tree. ReadHeader then checks the top-level keys and the
 * kind, and JsonReader fills in whatever streaming left behind, skipping the lists already
 * streamed. The filled model is serialized through the container's writer, and the finished file's
 * main chunk is checked against the game's size limit.
 */
#include "bakedump/json_rebuild.h"

#include <cstring>
#include <functional>
#include <set>

#include "bakedump/database_file.h"
#include "bakedump/database_kinds.h"
#include "bakedump/json_dump.h"
#include "buildlib/record_archive.h"
#include "container/chunk_format.h"
#include "container/database_file.h"

namespace bakedump {

namespace {

// A JSON pointer step: "~" and "/" escaped as "~0" and "~1".
std::string PointerStep(std::string_view key) {
  // Tilde and slash are escaped in place, so "A/B~C" gives "/A~1B~0C".
  std::string step = "/";
  for (char c : key) {
    if (c == '~')
      step += "~0";
    else if (c == '/')
      step += "~1";
    else
      step += c;
  }
  return step;
}

// Fills a record's declared fields from a JSON object; stops at the first
// misfit and keeps it.
class JsonReader final : public buildlib::FieldVisitor {
 public:
  // `streamed`: record lists whose records were already read one by one
  // (StreamingFill); their arrays are left as they are.
  JsonReader(const Json& object, std::string pointer, std::string* error,
             const std::set<std::string>* streamed = nullptr)
      : object_(object), pointer_(std::move(pointer)), error_(error), streamed_(streamed) {}

  void Value(const buildlib::FieldDecl& decl, buildlib::ScalarKind kind, void* data, uint32_t count,
             bool block) override {
    const Json* value = Find(decl);
    if (value == nullptr) return;
    std::string reason;
    size_t bad_index;
    // bad_index stays SIZE_MAX unless one element of a fixed block failed. In that case the
    // pointer gains that element's index, as in "/Places/2".
    if (!ValueFromJson(*value, kind, data, count, block, &reason, &bad_index)) {
      std::string place = Place(decl);
      if (bad_index != SIZE_MAX) place += "/" + std::to_string(bad_index);
      Fail(place, reason);
    }
  }

  void Text(const buildlib::FieldDecl& decl, std::string& text) override {
    const Json* value = Find(decl);
    if (value == nullptr) return;
    ReadText(*value, Place(decl), &text);
  }

  void TextList(const buildlib::FieldDecl& decl, std::vector<std::string>& list) override {
    const Json* value = Find(decl);
    if (value == nullptr) return;
    if (!value->is_array()) {
      Fail(Place(decl), "expected an array of texts");
      return;
    }
    // The list takes the array's size before filling. The loop stops at the first bad text, and
    // later entries stay empty.
    list.assign(value->size(), std::string());
    for (size_t i = 0; i < list.size() && error_->empty(); ++i) {
      ReadText((*value)[i], Place(decl) + "/" + std::to_string(i), &list[i]);
    }
  }

  void ValueList(const buildlib::FieldDecl& decl, buildlib::ValueListRef& list) override {
    const Json* value = Find(decl);
    if (value == nullptr) return;
    std::string reason;
    std::string bad_place;
    if (!ValueListFromJson(*value, list, &reason, &bad_place))
      Fail(Place(decl) + bad_place, reason);
  }

  void RecordList(const buildlib::FieldDecl& decl, buildlib::RecordListRef& list) override {
    const Json* value = Find(decl);
    if (value == nullptr) return;
    if (!value->is_array()) {
      Fail(Place(decl), "expected an array of records");
      return;
    }
    // This comes after the array test, so a streamed list must still be an array. Its elements
    // were already read and removed from the tree.
    if (streamed_ != nullptr && streamed_->count(decl.name) != 0) return;
    // Emptying before resizing means no element keeps contents from an earlier fill.
    list.resize(0);
    list.resize(value->size());
    for (size_t i = 0; i < list.size() && error_->empty(); ++i) {
      ReadRecord((*value)[i], Place(decl) + "/" + std::to_string(i),
                 [&](buildlib::FieldVisitor& v) { list.DescribeElement(i, v); }, error_);
    }
  }

  void NestedRecord(const buildlib::FieldDecl& decl, buildlib::RecordRef& record) override {
    const Json* value = Find(decl);
    if (value == nullptr) return;
    std::string nested_error;
    // The nested record reports into its own string, which replaces *error_ only when it holds a
    // failure.
    ReadRecord(
        *value, Place(decl), [&](buildlib::FieldVisitor& v) { record.Describe(v); }, &nested_error);
    if (!nested_error.empty()) *error_ = nested_error;
  }

  // Reads one record: `describe` hands its fields to a visitor.
  template <class Describe>
  static void ReadRecord(const Json& object, const std::string& pointer, Describe describe,
                         std::string* error, const std::set<std::string>* streamed = nullptr) {
    if (!object.is_object()) {
      *error = At(pointer, "expected an object of fields");
      return;
    }
    JsonReader reader(object, pointer, error, streamed);
    describe(reader);
    if (!error->empty()) return;
    // Once the declared fields are read, any key the visitor never asked for is refused. A
    // misspelled field name is therefore caught rather than ignored.
    for (const auto& item : object.items()) {
      if (reader.declared_.count(item.key()) == 0) {
        *error = At(pointer + PointerStep(item.key()), "no field of this name is declared here");
        return;
      }
    }
  }

 private:
  static std::string At(const std::string& pointer, const std::string& reason) {
    // An empty pointer means the document root, which is written as "/".
    return (pointer.empty() ? std::string("/") : pointer) + ": " + reason;
  }
  std::string Place(const buildlib::FieldDecl& decl) const {
    return pointer_ + PointerStep(decl.name);
  }
  void Fail(const std::string& place, const std::string& reason) {
    // Only the first failure is kept, and later ones are dropped.
    if (error_->empty()) *error_ = At(place, reason);
  }
  const Json* Find(const buildlib::FieldDecl& decl) {
    // Every visited name is recorded even after an error is set. From then on lookups return null,
    // so the remaining fields are skipped.
    declared_.insert(decl.name);
    if (!error_->empty()) return nullptr;
    auto it = object_.find(decl.name);
    if (it == object_.end()) {
      Fail(Place(decl), "missing (every declared field must be given)");
      return nullptr;
    }
    return &*it;
  }
  void ReadText(const Json& value, const std::string& place, std::string* text) {
    std::string reason;
    if (!TextFromJson(value, text, &reason)) {
      Fail(place, reason);
    } else if (text->find('\0') != std::string::npos) {
      Fail(place, "a text cannot hold a zero byte");
    }
  }

  const Json& object_;
  std::string pointer_;
  std::string* error_;
  const std::set<std::string>* streamed_;
  std::set<std::string> declared_;
};

// Calls `use` with the database's record list named `name`, if it has one.
class ListFinder final : public buildlib::FieldVisitor {
 public:
  ListFinder(const std::string& name, const std::function<void(buildlib::RecordListRef&)>& use)
      : name_(name), use_(use) {}
  void Value(const buildlib::FieldDecl&, buildlib::ScalarKind, void*, uint32_t, bool) override {}
  void Text(const buildlib::FieldDecl&, std::string&) override {}
  void TextList(const buildlib::FieldDecl&, std::vector<std::string>&) override {}
  void ValueList(const buildlib::FieldDecl&, buildlib::ValueListRef&) override {}
  void NestedRecord(const buildlib::FieldDecl&, buildlib::RecordRef&) override {}
  // Only the first record list with a matching name is used, and every other field is ignored.
  void RecordList(const buildlib::FieldDecl& decl, buildlib::RecordListRef& list) override {
    if (!found_ && name_ == decl.name) {
      found_ = true;
      use_(list);
    }
  }
  bool found() const { return found_; }

 private:
  // These are held by reference, so the name and the callback must outlive the finder, as they do
  // inside Fill.
  const std::string& name_;
  const std::function<void(buildlib::RecordListRef&)>& use_;
  bool found_ = false;
};

// Ends a parse from inside the parser's callback at the first misfit.
struct StopParse {};

// Reads the records of the database's lists one at a time as the parser
// finishes each, and drops them from the tree, so a large dump never stands
// whole in memory. This needs the kind first (a dump has it first); records
// read before it stay in the tree for JsonReader.
//
// The parser's depths: the dump's own keys are at 1, the lists' names at 2,
// their elements at 3.
class StreamingFill {
 public:
  explicit StreamingFill(std::string* error) : error_(error) {}

  // Returning false makes the JSON library discard the value just parsed, while true keeps it in
  // the tree.
  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    // Each depth-1 key sets top_key_, which tells later events whether they fall under "kind" or
    // "lists".
    if (depth == 1 && event == Event::key) {
      top_key_ = parsed.get<std::string>();
    } else if (depth == 1 && event == Event::value && top_key_ == kKindKey && model == nullptr &&
               parsed.is_string()) {
      // Only the first string "kind" makes a model. An unknown kind, or one without make, leaves
      // model null, and then nothing is streamed.
      kind = FindKind(parsed.get<std::string>());
      if (kind != nullptr && kind->make != nullptr) model = kind->make();
    } else if (depth == 2 && event == Event::key && top_key_ == kListsKey) {
      // A new list name restarts the element count at 0.
      list_name_ = parsed.get<std::string>();
      next_index_ = 0;
    } else if (depth == 3 && top_key_ == kListsKey && model != nullptr &&
               (event == Event::object_end || event == Event::array_end || event == Event::value)) {
      // At depth 3, object ends, array ends and plain values are whole list elements. When Fill
      // succeeds, the callback returns false and the element is dropped from the tree.
      return !Fill(parsed);
    }
    return true;
  }

  const DatabaseKind* kind = nullptr;  // the first "kind" the dump gives
  std::unique_ptr<DatabaseModel> model;
  std::set<std::string> streamed;

 private:
  // Reads one element of the current list into the database; false when the
  // list is not a record list of the database (the element stays in the tree).
  bool Fill(const Json& element) {
    // Elements arrive in order, so the index is a running count and each element grows the list by
    // one.
    size_t index = next_index_++;
    std::function<void(buildlib::RecordListRef&)> read = [&](buildlib::RecordListRef& list) {
      list.resize(index + 1);
      JsonReader::ReadRecord(
          element, PointerStep(kListsKey) + PointerStep(list_name_) + "/" + std::to_string(index),
          [&](buildlib::FieldVisitor& v) { list.DescribeElement(index, v); }, error_);
    };
    ListFinder finder(list_name_, read);
    model->Describe(finder);
    // When the name is not a record list of the model, for example a value field, a text list or
    // an unknown name, the element stays in the tree for JsonReader to judge.
    if (!finder.found()) return false;
    streamed.insert(list_name_);
    // The list is marked streamed even on error, and the throw then ends the parse with *error_
    // already set.
    if (!error_->empty()) throw StopParse{};
    return true;
  }

  std::string* error_;
  std::string top_key_;
  std::string list_name_;
  size_t next_index_ = 0;
};

// Checks the dump's own keys and finds its kind.
const DatabaseKind* ReadHeader(const Json& dump, int32_t* version, std::string* error) {
  if (!dump.is_object()) {
    *error = "/: expected a dump object (\"kind\", \"version\", \"lists\")";
    return nullptr;
  }
  // Unknown top-level keys are refused first, and then the three required keys are checked.
  // "objects" is optional.
  static constexpr const char* kKeys[] = {kKindKey, kVersionKey, kObjectsKey, kListsKey};
  for (const auto& item : dump.items()) {
    bool known = false;
    for (const char* key : kKeys) known = known || item.key() == key;
    if (!known) {
      *error = PointerStep(item.key()) + ": not a key of a dump";
      return nullptr;
    }
  }
  for (const char* key : {kKindKey, kVersionKey, kListsKey}) {
    if (!dump.contains(key)) {
      *error = PointerStep(key) + ": missing";
      return nullptr;
    }
  }
  const Json& kind_name = dump[kKindKey];
  const DatabaseKind* kind =
      kind_name.is_string() ? FindKind(kind_name.get<std::string>()) : nullptr;
  if (kind == nullptr || kind->make == nullptr) {
    *error = PointerStep(kKindKey) + ": expected one of the declared kinds (" + KindNames() + ")";
    return nullptr;
  }
  std::string reason;
  // The version must be an integer within int32 range, so 2147483648 is refused.
  if (!ScalarFromJson(dump[kVersionKey], buildlib::ScalarKind::kInt32, version, &reason)) {
    *error = PointerStep(kVersionKey) + ": " + reason;
    return nullptr;
  }
  // Both a missing "objects" key and an empty "objects" array are accepted.
  if (dump.contains(kObjectsKey) && !(dump[kObjectsKey].is_array() && dump[kObjectsKey].empty())) {
    *error = PointerStep(kObjectsKey) +
             ": stored objects can't be written back: bakedump knows no class to write them with";
    return nullptr;
  }
  return kind;
}

}  // namespace

bool RebuildDatabase(const std::string& json_text, RebuiltDatabase* rebuilt, std::string* error) {
  Json dump;
  error->clear();
  StreamingFill fill(error);
  // The JSON library reports a malformed text by exception, and StreamingFill
  // stops it the same way; neither goes further than here.
  try {
    // std::ref passes the callback by reference, so the kind, model and streamed names it gathers
    // stay in fill.
    dump = Json::parse(json_text, std::ref(fill));
  } catch (const Json::exception& e) {
    // Keeps the library's message from "parse error" onward and drops any prefix before it. A
    // message without that phrase is kept whole.
    const char* what = std::strstr(e.what(), "parse error");
    *error = std::string("not JSON: ") + (what ? what : e.what());
    return false;
  } catch (const StopParse&) {
    // StreamingFill has already written the error together with its pointer.
    return false;
  }
  int32_t version = 0;
  const DatabaseKind* kind = ReadHeader(dump, &version, error);
  if (kind == nullptr) return false;
  // A model made during streaming must match the kind the tree ended with. When two different
  // "kind" keys appear, the tree holds the later one while fill.kind holds the first.
  if (fill.model != nullptr && fill.kind != kind) {
    *error = PointerStep(kKindKey) + ": given twice";
    return false;
  }
  // When no model was made during the parse, a fresh one is made here and filled from the tree
  // alone.
  std::unique_ptr<DatabaseModel> model = fill.model ? std::move(fill.model) : kind->make();
  error->clear();
  // fill.streamed makes JsonReader skip the record lists already read, whose arrays are now empty
  // in the tree.
  JsonReader::ReadRecord(
      dump[kListsKey], PointerStep(kListsKey),
      [&](buildlib::FieldVisitor& v) { model->Describe(v); }, error, &fill.streamed);
  if (!error->empty()) return false;

  rebuilt->kind = kind;
  rebuilt->bytes = container::DatabaseBytes(
      version, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, *model); });
  const auto* data = reinterpret_cast<const uint8_t*>(rebuilt->bytes.data());
  container::ChunkHeader main;
  // The main chunk's header is read back at offset 0 to learn its length. Only a successful read
  // is checked against the game's limit.
  if (container::ReadChunkHeader(data, 0, rebuilt->bytes.size(), &main) ==
      container::HeaderStatus::kOk) {
    std::string over = OverLimitWarning(main.length);
    if (!over.empty()) rebuilt->warnings.push_back(over);
  }
  return true;
}

}  // namespace bakedump
