#include "buildlib/record_archive.h"

#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "container/chunk_writer.h"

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

namespace {

// Counts the top-level fields a record declares.
class FieldCounter final : public FieldVisitor {
 public:
  void Value(const FieldDecl&, ScalarKind, void*, uint32_t, bool) override { ++count_; }
  void Text(const FieldDecl&, std::string&) override { ++count_; }
  void TextList(const FieldDecl&, std::vector<std::string>&) override { ++count_; }
  void ValueList(const FieldDecl&, ValueListRef&) override { ++count_; }
  void RecordList(const FieldDecl&, RecordListRef&) override { ++count_; }
  void NestedRecord(const FieldDecl&, RecordRef&) override { ++count_; }
  size_t count() const { return count_; }

 private:
  size_t count_ = 0;
};

// Where a top-level field's chunk was written: by which part writer, and
// where in its main chunk.
struct FieldPiece {
  size_t part = 0;
  uint32_t start = 0;
  uint32_t length = 0;
};

// Writes the top-level fields no other thread has claimed yet into one part
// writer, noting where each went.
class ClaimingVisitor final : public FieldVisitor {
 public:
  ClaimingVisitor(container::ChunkWriter& part, size_t part_number, std::vector<std::atomic<bool>>& claimed,
                  std::vector<FieldPiece>& pieces)
      : part_(part), part_number_(part_number), claimed_(claimed), pieces_(pieces), archive_(part) {}

  void Value(const FieldDecl& decl, ScalarKind kind, void* data, uint32_t count, bool block) override {
    Write([&] { archive_.Value(decl, kind, data, count, block); });
  }
  void Text(const FieldDecl& decl, std::string& text) override {
    Write([&] { archive_.Text(decl, text); });
  }
  void TextList(const FieldDecl& decl, std::vector<std::string>& list) override {
    Write([&] { archive_.TextList(decl, list); });
  }
  void ValueList(const FieldDecl& decl, ValueListRef& list) override {
    Write([&] { archive_.ValueList(decl, list); });
  }
  void RecordList(const FieldDecl& decl, RecordListRef& list) override {
    Write([&] { archive_.RecordList(decl, list); });
  }
  void NestedRecord(const FieldDecl& decl, RecordRef& record) override {
    Write([&] { archive_.NestedRecord(decl, record); });
  }

 private:
  template <typename WriteField>
  void Write(WriteField write) {
    const size_t field = next_field_++;
    // A record declares the same fields every time it is described.
    if (field >= claimed_.size() || claimed_[field].exchange(true)) return;
    const uint32_t start = part_.own_main_size();
    write();
    pieces_[field] = FieldPiece{part_number_, start, part_.own_main_size() - start};
  }

  container::ChunkWriter& part_;
  const size_t part_number_;
  std::vector<std::atomic<bool>>& claimed_;
  std::vector<FieldPiece>& pieces_;
  ArchiveVisitor archive_;
  size_t next_field_ = 0;
};

}  // namespace

void SerializeFieldsShared(ChunkArchive& archive, FunctionRef<void(FieldVisitor&)> describe) {
  auto* writer = dynamic_cast<container::ChunkWriter*>(&archive);
  FieldCounter counter;
  describe(counter);
  if (writer == nullptr || writer->own_main_size() != 0 || counter.count() < 2) {
    ArchiveVisitor visitor(archive);
    describe(visitor);
    return;
  }
  std::vector<std::atomic<bool>> claimed(counter.count());
  std::vector<FieldPiece> pieces(counter.count());
  container::ChunkWriter* parts[] = {&writer->NewPartWriter(), &writer->NewPartWriter()};
  auto write_part = [&](size_t part) {
    ClaimingVisitor visitor(*parts[part], part, claimed, pieces);
    describe(visitor);
  };
  std::thread helper(write_part, 1);
  write_part(0);
  helper.join();
  // Objects are numbered by the writer that stores them: parts store none.
  assert(!parts[0]->stored_objects() && !parts[1]->stored_objects());
  for (const FieldPiece& piece : pieces) {
    writer->AdoptChunks(parts[piece.part]->main_data() + piece.start, piece.length);
  }
}

}  // namespace buildlib
