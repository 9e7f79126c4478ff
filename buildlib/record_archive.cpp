#include "buildlib/record_archive.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "buildlib/c_numbers.h"
#include "buildlib/cell_source.h"
#include "container/chunk_writer.h"
#include "platform/worker.h"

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

// The cell read by position at `at`: empty past the line's last.
std::string_view CellAt(std::span<const std::string_view> cells, size_t at) {
  return at < cells.size() ? cells[at] : std::string_view();
}

// A number read from a cell, written as the field's scalar: the cast a
// declaration without a conversion makes.
template <class In>
void WriteScalar(container::ChunkWriter& out, uint8_t id, ScalarKind kind, In value) {
  auto write = [&](auto scalar) { out.SerializeValue(id, scalar); };
  switch (kind) {
    case ScalarKind::kInt8: return write(static_cast<int8_t>(value));
    case ScalarKind::kUInt8: return write(static_cast<uint8_t>(value));
    case ScalarKind::kInt16: return write(static_cast<int16_t>(value));
    case ScalarKind::kUInt16: return write(static_cast<uint16_t>(value));
    case ScalarKind::kInt32: return write(static_cast<int32_t>(value));
    case ScalarKind::kUInt32: return write(static_cast<uint32_t>(value));
    case ScalarKind::kFloat: return write(static_cast<float>(value));
  }
}

}  // namespace

// How a record made from cells is written: its declared fields in order,
// each a cell taken as read (as PositionCells reads it) or a field of the
// record no cell gives. Made once per record object and layout, so that a
// line costs a walk over its steps, not a description of its record.
struct ArchiveVisitor::CellPlan {
  struct Step {
    enum Kind : uint8_t { kText, kTextList, kInt, kByte, kReal, kFixedValue, kFixedText };
    Kind kind;
    uint8_t id;
    ScalarKind scalar;     // a number's field type
    uint32_t size;         // a fixed value's bytes
    int32_t int_default;   // kInt, kByte
    float real_default;    // kReal
    std::string text_default;
    void* data;            // a fixed field of the record
  };
  std::unique_ptr<RecordRef> record;
  std::vector<Step> steps;
  bool writable = true;  // false when a field needs its declaration to be read
};

namespace {

// Makes a CellPlan from a record's declarations.
class CellPlanner final : public FieldVisitor {
 public:
  using Step = ArchiveVisitor::CellPlan::Step;
  explicit CellPlanner(ArchiveVisitor::CellPlan& plan) : plan_(plan) {}

  void Value(const FieldDecl& decl, ScalarKind kind, void* data, uint32_t count, bool block) override {
    if (decl.cell == nullptr && !decl.fill) {
      Add({Step::kFixedValue, decl.id, kind, ScalarSize(kind) * count, 0, 0.0f, {}, data});
    } else if (decl.as_read && count == 1 && !block && decl.cell->type == CellType::kInt) {
      Add({Step::kInt, decl.id, kind, 0, decl.cell->int_default, 0.0f, {}, nullptr});
    } else if (decl.as_read && count == 1 && !block && decl.cell->type == CellType::kByte) {
      Add({Step::kByte, decl.id, kind, 0, decl.cell->int_default, 0.0f, {}, nullptr});
    } else if (decl.as_read && count == 1 && !block && decl.cell->type == CellType::kReal) {
      Add({Step::kReal, decl.id, kind, 0, 0, decl.cell->real_default, {}, nullptr});
    } else {
      plan_.writable = false;
    }
  }
  void Text(const FieldDecl& decl, std::string& text) override {
    if (decl.cell == nullptr && !decl.fill) {
      Add({Step::kFixedText, decl.id, ScalarKind::kUInt8, 0, 0, 0.0f, {}, &text});
    } else if (decl.as_read) {
      Add({Step::kText, decl.id, ScalarKind::kUInt8, 0, 0, 0.0f, decl.cell->text_default, nullptr});
    } else {
      plan_.writable = false;
    }
  }
  void TextList(const FieldDecl& decl, std::vector<std::string>&) override {
    if (decl.as_read) {
      Add({Step::kTextList, decl.id, ScalarKind::kUInt8, 0, 0, 0.0f, {}, nullptr});
    } else {
      plan_.writable = false;
    }
  }
  void ValueList(const FieldDecl&, ValueListRef&) override { plan_.writable = false; }
  void RecordList(const FieldDecl&, RecordListRef&) override { plan_.writable = false; }
  void NestedRecord(const FieldDecl&, RecordRef&) override { plan_.writable = false; }

 private:
  void Add(Step step) { plan_.steps.push_back(std::move(step)); }
  ArchiveVisitor::CellPlan& plan_;
};

}  // namespace

ArchiveVisitor::ArchiveVisitor(ChunkArchive& archive)
    : archive_(archive), writer_(dynamic_cast<container::ChunkWriter*>(&archive)) {}

ArchiveVisitor::~ArchiveVisitor() = default;

const ArchiveVisitor::CellPlan& ArchiveVisitor::PlanFor(RecordRef& record) {
  if (last_plan_ < plans_.size() && plans_[last_plan_]->record->SameAs(record)) return *plans_[last_plan_];
  for (last_plan_ = 0; last_plan_ < plans_.size(); ++last_plan_) {
    if (plans_[last_plan_]->record->SameAs(record)) return *plans_[last_plan_];
  }
  auto plan = std::make_unique<CellPlan>();
  plan->record = record.CopyRef();
  CellPlanner planner(*plan);
  record.Describe(planner);
  plans_.push_back(std::move(plan));
  return *plans_.back();
}

void ArchiveVisitor::CellRecord(std::span<const std::string_view> cells, RecordRef& record) {
  const CellPlan* plan = writer_ != nullptr ? &PlanFor(record) : nullptr;
  if (plan == nullptr || !plan->writable) {
    FieldVisitor::CellRecord(cells, record);
    return;
  }
  container::ChunkWriter& out = *writer_;
  size_t next = 0;
  for (const CellPlan::Step& step : plan->steps) {
    switch (step.kind) {
      case CellPlan::Step::kText: {
        // PositionCells gives an empty cell the declared default.
        const std::string_view cell = CellAt(cells, next++);
        out.WriteText(step.id, cell.empty() ? std::string_view(step.text_default) : cell);
        break;
      }
      case CellPlan::Step::kTextList:
        out.BeginChunk(step.id);
        ForEachPiece(CellAt(cells, next++),
                     [&out](std::string_view piece) { out.WriteText(container::kElementId, piece); });
        out.EndChunk();
        break;
      case CellPlan::Step::kInt:
        WriteScalar(out, step.id, step.scalar, ReadIntCell(CellAt(cells, next++), step.int_default));
        break;
      case CellPlan::Step::kByte: {
        const std::string_view cell = CellAt(cells, next++);
        const uint8_t value = cell.empty() ? static_cast<uint8_t>(step.int_default)
                                           : static_cast<uint8_t>(ReadCInt(cell));
        WriteScalar(out, step.id, step.scalar, value);
        break;
      }
      case CellPlan::Step::kReal:
        WriteScalar(out, step.id, step.scalar, ReadRealCell(CellAt(cells, next++), step.real_default));
        break;
      case CellPlan::Step::kFixedValue:
        out.SerializeValue(step.id, step.data, step.size);
        break;
      case CellPlan::Step::kFixedText:
        out.WriteText(step.id, *static_cast<const std::string*>(step.data));
        break;
    }
  }
}

namespace {

// A list with fewer elements is written whole by one thread.
constexpr size_t kElementsWorthSharing = 256;
// A shared list is written in this many blocks of elements, each by the
// thread that comes to it first: a thread that starts late, or is slowed by
// other work, leaves the rest of the list to the other.
constexpr size_t kBlocksPerList = 16;

// Counts the top-level fields a record declares, and sees whether a list
// among them is worth sharing between threads.
class FieldCounter final : public FieldVisitor {
 public:
  void Value(const FieldDecl&, ScalarKind, void*, uint32_t, bool) override { ++count_; }
  void Text(const FieldDecl&, std::string&) override { ++count_; }
  void TextList(const FieldDecl&, std::vector<std::string>&) override { ++count_; }
  void ValueList(const FieldDecl&, ValueListRef&) override { ++count_; }
  void RecordList(const FieldDecl&, RecordListRef& list) override {
    ++count_;
    shared_list_ = shared_list_ || (list.DescribesInLanes() && list.size() >= kElementsWorthSharing);
  }
  void NestedRecord(const FieldDecl&, RecordRef&) override { ++count_; }
  size_t count() const { return count_; }
  bool shared_list() const { return shared_list_; }

 private:
  size_t count_ = 0;
  bool shared_list_ = false;
};

// Where a piece of a top-level field was written: by which part writer, and
// where in its main chunk. A field is one piece (the field whole) or, for a
// shared list, one piece per block of its elements, adopted behind the
// list's header.
struct FieldPiece {
  size_t field = 0;
  size_t block = 0;
  size_t part = 0;
  uint32_t start = 0;
  uint32_t length = 0;
  bool shared = false;  // a block of the elements of list `list_id`
  uint8_t list_id = 0;
};

// Writes the pieces of the top-level fields no other thread has claimed
// yet into one part writer, noting where each went.
class ClaimingVisitor final : public FieldVisitor {
 public:
  ClaimingVisitor(container::ChunkWriter& part, size_t part_number,
                  std::vector<std::atomic<size_t>>& next_pieces)
      : part_(part), part_number_(part_number), next_pieces_(next_pieces), archive_(part) {}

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
    if (!list.DescribesInLanes() || list.size() < kElementsWorthSharing) {
      Write([&] { archive_.RecordList(decl, list); });
      return;
    }
    const size_t field = next_field_++;
    // A record declares the same fields every time it is described.
    if (field >= next_pieces_.size()) return;
    const size_t per_block = (list.size() + kBlocksPerList - 1) / kBlocksPerList;
    const size_t blocks = (list.size() + per_block - 1) / per_block;
    for (size_t block = next_pieces_[field]++; block < blocks; block = next_pieces_[field]++) {
      const uint32_t start = part_.own_main_size();
      const size_t end = std::min(list.size(), (block + 1) * per_block);
      for (size_t i = block * per_block; i < end; ++i) {
        part_.BeginChunk(container::kElementId);
        list.DescribeElementInLane(i, archive_, part_number_);
        part_.EndChunk();
      }
      pieces_.push_back(FieldPiece{field, block, part_number_, start, part_.own_main_size() - start, true,
                                   decl.id});
    }
  }
  void NestedRecord(const FieldDecl& decl, RecordRef& record) override {
    Write([&] { archive_.NestedRecord(decl, record); });
  }

  // The pieces this visitor wrote.
  std::vector<FieldPiece>& pieces() { return pieces_; }

 private:
  template <typename WriteField>
  void Write(WriteField write) {
    const size_t field = next_field_++;
    // A record declares the same fields every time it is described.
    if (field >= next_pieces_.size() || next_pieces_[field]++ != 0) return;
    const uint32_t start = part_.own_main_size();
    write();
    pieces_.push_back(FieldPiece{field, 0, part_number_, start, part_.own_main_size() - start});
  }

  container::ChunkWriter& part_;
  const size_t part_number_;
  std::vector<std::atomic<size_t>>& next_pieces_;  // per field, the next piece to claim
  std::vector<FieldPiece> pieces_;
  ArchiveVisitor archive_;
  size_t next_field_ = 0;
};

}  // namespace

void SerializeFieldsShared(ChunkArchive& archive, FunctionRef<void(FieldVisitor&)> describe) {
  auto* writer = dynamic_cast<container::ChunkWriter*>(&archive);
  FieldCounter counter;
  describe(counter);
  if (writer == nullptr || writer->own_main_size() != 0 || (counter.count() < 2 && !counter.shared_list())) {
    ArchiveVisitor visitor(archive);
    describe(visitor);
    return;
  }
  std::vector<std::atomic<size_t>> next_pieces(counter.count());
  container::ChunkWriter* parts[] = {&writer->NewPartWriter(), &writer->NewPartWriter()};
  ClaimingVisitor visitors[] = {{*parts[0], 0, next_pieces}, {*parts[1], 1, next_pieces}};
  // Run inline, the worker writes every piece before this thread claims
  // any. Declared after all it uses, the worker is waited for also when
  // this thread's part fails.
  platform::Worker worker;
  worker.Start([&] { describe(visitors[1]); });
  describe(visitors[0]);
  worker.Wait();
  // The pieces the worker claimed are not all written.
  if (worker.ran_out_of_memory()) throw std::bad_alloc();
  // Objects are numbered by the writer that stores them: parts store none.
  assert(!parts[0]->stored_objects() && !parts[1]->stored_objects());
  std::vector<FieldPiece> pieces = std::move(visitors[0].pieces());
  pieces.insert(pieces.end(), visitors[1].pieces().begin(), visitors[1].pieces().end());
  std::sort(pieces.begin(), pieces.end(), [](const FieldPiece& a, const FieldPiece& b) {
    return a.field != b.field ? a.field < b.field : a.block < b.block;
  });
  for (size_t first = 0; first < pieces.size();) {
    size_t end = first + 1;
    uint64_t length = pieces[first].length;
    while (end < pieces.size() && pieces[end].field == pieces[first].field) length += pieces[end++].length;
    if (pieces[first].shared) {
      // Lengths are 32-bit in the container; a list past that is refused
      // as the database is saved, whose size is capped alike.
      writer->AdoptChunkHeader(pieces[first].list_id,
                               length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length));
    }
    for (; first < end; ++first) {
      writer->AdoptChunks(parts[pieces[first].part]->main_data() + pieces[first].start, pieces[first].length);
    }
  }
}

}  // namespace buildlib
