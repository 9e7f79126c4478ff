#include "buildlib/record_archive.h"

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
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

// A list with fewer elements is written whole by one thread.
constexpr size_t kElementsWorthHalving = 256;

// Where a piece of a top-level field was written: by which part writer, and
// where in its main chunk. Each field has two pieces: the field whole (or
// the first half of its list's elements) and the second half of a list
// written in halves, whose list header is then adopted before them.
struct FieldPiece {
  size_t part = 0;
  uint32_t start = 0;
  uint32_t length = 0;
  bool halved = false;  // the pieces are the elements of list `list_id`
  uint8_t list_id = 0;
};

// Writes the pieces of the top-level fields no other thread has claimed
// yet into one part writer, noting where each went.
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
    if (!list.DescribesInLanes() || list.size() < kElementsWorthHalving) {
      Write([&] { archive_.RecordList(decl, list); });
      return;
    }
    const size_t field = next_field_++;
    const size_t middle = list.size() / 2;
    for (const size_t half : {size_t{0}, size_t{1}}) {
      const size_t piece = 2 * field + half;
      // A record declares the same fields every time it is described.
      if (piece >= claimed_.size() || claimed_[piece].exchange(true)) continue;
      const uint32_t start = part_.own_main_size();
      const size_t end = half == 0 ? middle : list.size();
      for (size_t i = half == 0 ? 0 : middle; i < end; ++i) {
        part_.BeginChunk(container::kElementId);
        list.DescribeElementInLane(i, archive_, part_number_);
        part_.EndChunk();
      }
      pieces_[piece] = FieldPiece{part_number_, start, part_.own_main_size() - start, true, decl.id};
    }
  }
  void NestedRecord(const FieldDecl& decl, RecordRef& record) override {
    Write([&] { archive_.NestedRecord(decl, record); });
  }

 private:
  template <typename WriteField>
  void Write(WriteField write) {
    const size_t piece = 2 * next_field_++;
    // A record declares the same fields every time it is described.
    if (piece >= claimed_.size() || claimed_[piece].exchange(true)) return;
    const uint32_t start = part_.own_main_size();
    write();
    pieces_[piece] = FieldPiece{part_number_, start, part_.own_main_size() - start};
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
  std::vector<std::atomic<bool>> claimed(2 * counter.count());
  std::vector<FieldPiece> pieces(2 * counter.count());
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
  for (size_t field = 0; field < counter.count(); ++field) {
    const FieldPiece& first = pieces[2 * field];
    const FieldPiece& second = pieces[2 * field + 1];
    if (first.halved) {
      const uint64_t length = uint64_t{first.length} + second.length;
      // Lengths are 32-bit in the container; a list past that is refused
      // as the database is saved, whose size is capped alike.
      writer->AdoptChunkHeader(first.list_id, length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length));
    }
    for (const FieldPiece* piece : {&first, &second}) {
      writer->AdoptChunks(parts[piece->part]->main_data() + piece->start, piece->length);
    }
  }
}

}  // namespace buildlib
