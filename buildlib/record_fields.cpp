/*
 * Gives the byte size and display name of each scalar kind, and two field walks: filling a record
 * from a line's cells and then visiting it, and finding an element's name for display and
 * matching.
 */
#include "buildlib/record_fields.h"

#include <cstring>

namespace buildlib {

// Indexed by the enum's order, so a kind's size sits at its position: kUInt16, fourth, is 2 bytes.
uint32_t ScalarSize(ScalarKind kind) {
  static constexpr uint32_t kSizes[] = {1, 1, 2, 2, 4, 4, 4};
  return kSizes[static_cast<size_t>(kind)];
}

const char* ScalarKindName(ScalarKind kind) {
  static constexpr const char* kNames[] = {"int8",  "uint8",  "int16", "uint16",
                                           "int32", "uint32", "float"};
  return kNames[static_cast<size_t>(kind)];
}

void FieldVisitor::CellRecord(std::span<const std::string_view> cells, RecordRef& record) {
  const PositionCells source(cells);
  RecordFiller filler(source);
  // Filling comes first, so this visitor sees the values read from the cells rather than the
  // record's previous ones.
  record.Describe(filler);
  record.Describe(*this);
}

namespace {

// Takes the text field named "Name" (or, failing that, the first text field
// with chunk id 0) of one record.
class NameFinder final : public FieldVisitor {
 public:
  void Value(const FieldDecl&, ScalarKind, void*, uint32_t, bool) override {}
  void Text(const FieldDecl& decl, std::string& text) override {
    // In declaration order, the first text field that is named "Name" or has id 0 is kept.
    if (found_) return;
    if (std::strcmp(decl.name, "Name") == 0 || decl.id == 0) {
      name_ = text;
      found_ = true;
    }
  }
  void TextList(const FieldDecl&, std::vector<std::string>&) override {}
  void ValueList(const FieldDecl&, ValueListRef&) override {}
  void RecordList(const FieldDecl&, RecordListRef&) override {}
  // A nested record's texts are not its parent's name.
  void NestedRecord(const FieldDecl&, RecordRef&) override {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  bool found_ = false;
};

}  // namespace

// Empty when the element declares no such text field.
std::string RecordName(RecordListRef& list, size_t index) {
  NameFinder finder;
  list.DescribeElement(index, finder);
  return finder.name();
}

}  // namespace buildlib
