// Chunks from declarations: writes or reads a declared record's chunks
// through a ChunkArchive (a ChunkWriter or a ChunkReader), in declaration
// order, with SerializeRecord (or SerializeRecordShared, for a database's
// main chunk written on two threads).
//
// Value fields are value chunks of their bytes, texts text chunks, lists of
// texts, of values and of records list chunks of element chunks with id 1 (see
// container/chunk_format.h), a nested record one chunk holding its own fields'
// chunks. A record made from a table line's cells (FieldVisitor::CellRecord)
// is written from the cells field by field, through the same declarations,
// with the bytes the filled record would give.
#ifndef BAKE_BUILDLIB_RECORD_ARCHIVE_H_
#define BAKE_BUILDLIB_RECORD_ARCHIVE_H_

#include <cstddef>
#include <memory>
#include <vector>

#include "buildlib/record_fields.h"
#include "container/chunk_archive.h"
#include "container/chunk_writer.h"

namespace buildlib {

// The container's archive, under the name the builders declare their lists with.
using container::ChunkArchive;

class ArchiveVisitor final : public FieldVisitor {
 public:
  explicit ArchiveVisitor(ChunkArchive& archive);
  ~ArchiveVisitor() override;
  ArchiveVisitor(const ArchiveVisitor&) = delete;
  ArchiveVisitor& operator=(const ArchiveVisitor&) = delete;
  void Value(const FieldDecl& decl, ScalarKind kind, void* data, uint32_t count,
             bool block) override;
  void Text(const FieldDecl& decl, std::string& text) override;
  void TextList(const FieldDecl& decl, std::vector<std::string>& list) override;
  void ValueList(const FieldDecl& decl, ValueListRef& list) override;
  void RecordList(const FieldDecl& decl, RecordListRef& list) override;
  void NestedRecord(const FieldDecl& decl, RecordRef& record) override;
  void CellRecord(std::span<const std::string_view> cells, RecordRef& record) override;

  // How a record made from cells is written (record_archive.cpp).
  struct CellPlan;

 private:
  // The plan of `record`, made the first time it is written.
  const CellPlan& PlanFor(RecordRef& record);

  ChunkArchive& archive_;
  container::ChunkWriter* writer_;  // archive_, when it writes a database
  std::vector<std::unique_ptr<CellPlan>> plans_;
  size_t last_plan_ = 0;  // the plan used last: lines of one list come together
};

template <class Record>
void SerializeRecord(ChunkArchive& archive, Record& record) {
  ArchiveVisitor visitor(archive);
  record.Describe(visitor);
}

// Writes the fields `describe` declares as SerializeRecord does, with the
// work shared between two threads when `archive` is a container::ChunkWriter
// at its main chunk: each top-level field (a database's list) is written
// whole by whichever thread comes to it first, into a part writer of its
// own, and the archive adopts the fields' chunks in declaration order, so
// the bytes are the same. A large list whose elements may be described in
// two lanes (RecordListRef::DescribesInLanes) is written in blocks of
// elements, each by the thread that comes to it first, and adopted behind
// its list's header; such a list is shared even when it is the only field.
// The fields must be writable apart from each other: nothing that writes one
// may change what another writes. Any other archive is written in one thread.
void SerializeFieldsShared(ChunkArchive& archive, FunctionRef<void(FieldVisitor&)> describe);

template <class Record>
void SerializeRecordShared(ChunkArchive& archive, Record& record) {
  SerializeFieldsShared(archive, [&record](FieldVisitor& visitor) { record.Describe(visitor); });
}

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_RECORD_ARCHIVE_H_
