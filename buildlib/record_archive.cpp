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
  // As SerializeStringList, with one value chunk per element.
  if (!archive_.BeginChunk(decl.id)) return;
  if (archive_.IsReading()) {
    list.resize(0);
    list.resize(archive_.CountChunks(1));
  }
  const uint32_t size = ScalarSize(list.kind()) * list.count();
  for (size_t i = 0; i < list.size(); ++i) {
    archive_.SetElementIndex(static_cast<int32_t>(i + 1));
    archive_.SerializeValue(1, list.data(i), size);
  }
  archive_.EndChunk();
}

void ArchiveVisitor::RecordList(const FieldDecl& decl, RecordListRef& list) {
  // The element loop of SerializeList, for a list seen without its type.
  if (!archive_.BeginChunk(decl.id)) return;
  if (archive_.IsReading()) {
    list.resize(0);
    list.resize(archive_.CountChunks(1));
  }
  for (size_t i = 0; i < list.size(); ++i) {
    archive_.SetElementIndex(static_cast<int32_t>(i + 1));
    if (archive_.BeginChunk(1)) {
      list.DescribeElement(i, *this);
      archive_.EndChunk();
    }
  }
  archive_.EndChunk();
}

void ArchiveVisitor::NestedRecord(const FieldDecl& decl, RecordRef& record) {
  // Read back, an absent chunk leaves the record as it was.
  if (!archive_.BeginChunk(decl.id)) return;
  record.Describe(*this);
  archive_.EndChunk();
}

}  // namespace buildlib
