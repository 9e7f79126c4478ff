#include "buildlib/record_archive.h"

namespace buildlib {

void ArchiveVisitor::Value(const FieldDecl& decl, ScalarKind kind, void* data, uint32_t count,
                           bool) {
  archive_.SerializeValue(decl.id, data, ScalarSize(kind) * count);
}

void ArchiveVisitor::Text(const FieldDecl& decl, std::string& text) {
  archive_.SerializeString(decl.id, text);
}

void ArchiveVisitor::TextList(const FieldDecl& decl, std::vector<std::string>& list) {
  archive_.SerializeStringList(decl.id, list);
}

void ArchiveVisitor::ValueList(const FieldDecl& decl, ValueListRef& list) {
  const uint32_t size = ScalarSize(list.kind()) * list.count();
  archive_.SerializeElements(decl.id, list, [&](size_t i) {
    archive_.SerializeValue(container::kElementId, list.data(i), size);
  });
}

void ArchiveVisitor::RecordList(const FieldDecl& decl, RecordListRef& list) {
  archive_.SerializeElements(decl.id, list, [&](size_t i) {
    if (!archive_.BeginChunk(container::kElementId)) return;
    list.DescribeElement(i, *this);
    archive_.EndChunk();
  });
}

void ArchiveVisitor::NestedRecord(const FieldDecl& decl, RecordRef& record) {
  // Read back, an absent chunk leaves the record as it was.
  if (!archive_.BeginChunk(decl.id)) return;
  record.Describe(*this);
  archive_.EndChunk();
}

}  // namespace buildlib
