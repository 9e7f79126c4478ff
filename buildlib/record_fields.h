// Records declared once.
//
// Every record type of every database lists its fields in one member,
// `void Describe(buildlib::FieldVisitor& v)`, one `Declare` call per field in
// chunk id order. A declaration names the field's value chunk id, a name a
// designer recognises (the column's, where the field comes from one column),
// the member, and how a table row fills it:
//
//   Declare(v, 3, "Scale", scale, RealCell("Scale", 1.0f));
//   Declare(v, 4, "Switch Time", switchTicks, RealCell("Switch Time", kTime), TicksFromTime);
//   Declare(v, 1, "Places", places, Logic([this](const Row& row) { ReadPlaces(row); }));
//   Declare(v, 2, "Place Count", placeCount);  // filled by the "Places" logic
//
// Everything that walks a record is a FieldVisitor over that list: writing and
// reading chunks (record_archive.h), filling a record from a row or a line
// (FillRecord, from any cell source: buildlib/cell_source.h), writing a
// record straight from a line's cells (FieldVisitor::CellRecord), listing the
// columns a table is read from (ListColumns), and the inspector's dump, diff
// and rebuild. So the chunk ids, the column names and the reading rules
// cannot disagree between them.
//
// A field is one of: a fixed-size value (a scalar, a fixed block of scalars,
// or a plain struct that asks to be stored as its bytes; written as its
// bytes), a text, a list of texts, a list of values (each element a
// fixed-size value, written as one value chunk with id 1), a list of records
// (each element described by its own Describe), or one record nested as a
// chunk of its own.
#ifndef BAKE_BUILDLIB_RECORD_FIELDS_H_
#define BAKE_BUILDLIB_RECORD_FIELDS_H_

#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "buildlib/cell_source.h"
#include "buildlib/table_row.h"

namespace buildlib {

// ---------------------------------------------------------------------------
// Function reference: a non-owning callable, valid for one Declare call.
template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  FunctionRef() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
  FunctionRef(F&& f)  // NOLINT: implicit by design, like a function pointer
      : object_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        }) {}
  explicit operator bool() const { return call_ != nullptr; }
  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_ = nullptr;
  R (*call_)(void*, Args...) = nullptr;
};

// ---------------------------------------------------------------------------
// Scalars a value field is made of.
enum class ScalarKind : uint8_t { kInt8, kUInt8, kInt16, kUInt16, kInt32, kUInt32, kFloat };

template <class T>
constexpr ScalarKind ScalarKindOf() {
  if constexpr (std::is_same_v<T, int8_t>) return ScalarKind::kInt8;
  else if constexpr (std::is_same_v<T, uint8_t>) return ScalarKind::kUInt8;
  else if constexpr (std::is_same_v<T, int16_t>) return ScalarKind::kInt16;
  else if constexpr (std::is_same_v<T, uint16_t>) return ScalarKind::kUInt16;
  else if constexpr (std::is_same_v<T, int32_t>) return ScalarKind::kInt32;
  else if constexpr (std::is_same_v<T, uint32_t>) return ScalarKind::kUInt32;
  else if constexpr (std::is_same_v<T, float>) return ScalarKind::kFloat;
  else static_assert(sizeof(T) == 0, "not a scalar field type");
}

uint32_t ScalarSize(ScalarKind kind);
const char* ScalarKindName(ScalarKind kind);

// ---------------------------------------------------------------------------
// How a field is filled from a table row.
struct FieldDecl {
  uint8_t id = 0;
  const char* name = "";
  // The one column the field is read from; null `cell` when the field comes
  // from several columns or from code (then `columns` may list them).
  const CellInfo* cell = nullptr;
  // Fills the field (and possibly others) from a row's cells; empty when
  // another field's logic fills it or no table column does.
  FunctionRef<void(const CellSource&)> fill;
  // True when the field is its one cell's value as read, given no
  // conversion (a number only cast to the field's type): a visitor that
  // writes the field may then take the cell itself.
  bool as_read = false;
};

class FieldVisitor;

// A list of records of one type, seen without its element type.
class RecordListRef {
 public:
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  virtual void DescribeElement(size_t index, FieldVisitor& visitor) = 0;
  // The element's name for display and matching, or empty.
  virtual std::string ElementName(size_t index) = 0;

  // Whether two threads may describe elements at once, each in its own
  // lane (0 or 1): a list that makes each element in a reused record keeps
  // one record per lane. Such a list is ready to be described (nothing is
  // made on the first call) from before the threads begin.
  virtual bool DescribesInLanes() const { return false; }
  virtual void DescribeElementInLane(size_t index, FieldVisitor& visitor, size_t lane) {
    static_cast<void>(lane);
    DescribeElement(index, visitor);
  }

 protected:
  ~RecordListRef() = default;
};

// The record each lane of a list fills (RecordListRef::DescribeElementInLane),
// each on cache lines of its own: two threads filling records that share a
// line would keep taking it from each other, and run slower together than
// one alone.
template <class Record>
class LaneRecords {
 public:
  Record& operator[](size_t lane) { return lanes_[lane].record; }

 private:
  struct alignas(64) Lane {
    Record record;
  };
  std::array<Lane, 2> lanes_;
};

// A list of fixed-size values of one type (a scalar, or a fixed block of
// `count` scalars each), seen without its element type.
class ValueListRef {
 public:
  ValueListRef(ScalarKind kind, uint32_t count, bool block)
      : kind_(kind), count_(count), block_(block) {}
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  // The element's first scalar.
  virtual void* data(size_t index) = 0;

  ScalarKind kind() const { return kind_; }
  // Scalars per element (1 for a plain number).
  uint32_t count() const { return count_; }
  // True when an element is a fixed block, even of one scalar.
  bool block() const { return block_; }

 protected:
  ~ValueListRef() = default;

 private:
  ScalarKind kind_;
  uint32_t count_;
  bool block_;
};

// One record of some type, seen without its type.
class RecordRef {
 public:
  virtual void Describe(FieldVisitor& visitor) = 0;
  // Whether `other` refers to the same record object, described the same
  // way: it then declares the same fields at the same addresses.
  virtual bool SameAs(const RecordRef& other) const = 0;
  // A copy of this reference (not of the record), to keep.
  virtual std::unique_ptr<RecordRef> CopyRef() const = 0;
  virtual ~RecordRef() = default;
  // Tells the types of references apart (SameAs).
  virtual const void* type_tag() const = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // `count` scalars of `kind` at `data` (count 1 for a plain number; more for
  // a fixed block such as seven damage values).
  virtual void Value(const FieldDecl& decl, ScalarKind kind, void* data, uint32_t count,
                     bool block) = 0;
  virtual void Text(const FieldDecl& decl, std::string& text) = 0;
  virtual void TextList(const FieldDecl& decl, std::vector<std::string>& list) = 0;
  virtual void ValueList(const FieldDecl& decl, ValueListRef& list) = 0;
  virtual void RecordList(const FieldDecl& decl, RecordListRef& list) = 0;
  // A record nested as one chunk, its fields inside. A visitor that has no
  // use for the nesting sees the nested fields as if they were its own.
  virtual void NestedRecord(const FieldDecl& decl, RecordRef& record) {
    static_cast<void>(decl);
    record.Describe(*this);
  }
  // A record whose fields come from one table line's cells, read by
  // position (PositionCells), the fields no cell gives already set; it
  // declares the same fields every time. By default the record is filled
  // from the cells and then visited; a visitor that writes a database may
  // write the fields straight from their cells instead, leaving the record's
  // cell fields as they were.
  virtual void CellRecord(std::span<const std::string_view> cells, RecordRef& record);
};

// Described by its Describe, or by another member of the same signature when
// one record type is stored in two layouts.
template <class Record>
class RecordOf final : public RecordRef {
 public:
  using Describer = void (Record::*)(FieldVisitor&);
  explicit RecordOf(Record& record, Describer describe = &Record::Describe)
      : record_(record), describe_(describe) {}
  void Describe(FieldVisitor& visitor) override { (record_.*describe_)(visitor); }
  bool SameAs(const RecordRef& other) const override {
    if (other.type_tag() != type_tag()) return false;
    const auto& same_type = static_cast<const RecordOf&>(other);
    return &same_type.record_ == &record_ && same_type.describe_ == describe_;
  }
  std::unique_ptr<RecordRef> CopyRef() const override { return std::make_unique<RecordOf>(*this); }
  // One address per record type: SameAs, called for every line written,
  // compares it rather than casting.
  const void* type_tag() const override {
    static const char tag = 0;
    return &tag;
  }

 private:
  Record& record_;
  Describer describe_;
};

// Elements are described by their Describe, or by another member of the same
// signature when one record type is stored in two layouts.
template <class Record>
class RecordListOf final : public RecordListRef {
 public:
  using Describer = void (Record::*)(FieldVisitor&);
  explicit RecordListOf(std::vector<Record>& list, Describer describe = &Record::Describe)
      : list_(list), describe_(describe) {}
  size_t size() const override { return list_.size(); }
  void resize(size_t n) override { list_.resize(n); }
  void DescribeElement(size_t index, FieldVisitor& visitor) override {
    (list_[index].*describe_)(visitor);
  }
  std::string ElementName(size_t index) override;

 private:
  std::vector<Record>& list_;
  Describer describe_;
};

template <class T>
struct ValueElement {
  using Scalar = T;
  static constexpr uint32_t kCount = 1;
  static constexpr bool kBlock = false;
};
template <class T, size_t N>
struct ValueElement<std::array<T, N>> {
  using Scalar = T;
  static constexpr uint32_t kCount = N;
  static constexpr bool kBlock = true;
};

template <class Element>
class ValueListOf final : public ValueListRef {
 public:
  using Traits = ValueElement<Element>;
  explicit ValueListOf(std::vector<Element>& list)
      : ValueListRef(ScalarKindOf<typename Traits::Scalar>(), Traits::kCount, Traits::kBlock),
        list_(list) {}
  size_t size() const override { return list_.size(); }
  void resize(size_t n) override { list_.resize(n); }
  void* data(size_t index) override { return &list_[index]; }

 private:
  std::vector<Element>& list_;
};

// The name of the list's element `index`, for display and matching: its text
// field named "Name", else its first text field with chunk id 0, else empty.
std::string RecordName(RecordListRef& list, size_t index);

template <class Record>
std::string RecordListOf<Record>::ElementName(size_t index) {
  return RecordName(*this, index);
}

// ---------------------------------------------------------------------------
// Declarations.

// Wraps record logic that fills one or more fields from the row.
template <class F>
struct LogicFill {
  F f;
};
template <class F>
LogicFill<F> Logic(F f) {
  return LogicFill<F>{std::move(f)};
}

namespace internal {

// The row behind cells read by name. Logic that reads several columns, and a
// conversion that names the row, need one: such declarations are never read
// by position.
inline const Row& RowOf(const CellSource& cells) {
  assert(cells.row() != nullptr && "a declaration read by position reads one cell, by its type");
  return *cells.row();
}

template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
// A scalar, or a fixed block of scalars: what a value field or a value list
// element is.
template <class T>
constexpr bool IsFixedValue() {
  if constexpr (IsStdArray<T>::value) {
    return std::is_arithmetic_v<typename T::value_type>;
  } else {
    return std::is_arithmetic_v<T>;
  }
}
template <class T>
constexpr bool IsValueList() {
  if constexpr (IsVector<T>::value) {
    return IsFixedValue<typename T::value_type>();
  } else {
    return false;
  }
}

struct NoConversion {};

// A plain struct of fixed layout stored as one value chunk of its bytes (such
// as nine 4-byte values); it says so with
//   static constexpr bool kStoredAsBytes = true;
// and must have no padding.
template <class T>
concept StoredAsBytes = std::is_trivially_copyable_v<T> && requires { requires T::kStoredAsBytes; };

template <class T>
concept DescribedRecord = requires(T& record, FieldVisitor& v) { record.Describe(v); };

// Hands the field to the visitor under `decl`.
template <class T>
void Visit(FieldVisitor& v, const FieldDecl& decl, T& field) {
  if constexpr (std::is_same_v<T, std::string>) {
    v.Text(decl, field);
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    v.TextList(decl, field);
  } else if constexpr (IsValueList<T>()) {
    ValueListOf<typename T::value_type> list(field);
    v.ValueList(decl, list);
  } else if constexpr (IsVector<T>::value) {
    RecordListOf<typename T::value_type> list(field);
    v.RecordList(decl, list);
  } else if constexpr (std::is_base_of_v<RecordListRef, T>) {
    // A list seen through its own RecordListRef, for example one that makes
    // each element from other data only when it is visited.
    v.RecordList(decl, field);
  } else if constexpr (IsStdArray<T>::value) {
    using E = typename T::value_type;
    v.Value(decl, ScalarKindOf<E>(), field.data(), static_cast<uint32_t>(field.size()), true);
  } else if constexpr (StoredAsBytes<T>) {
    v.Value(decl, ScalarKind::kUInt8, &field, static_cast<uint32_t>(sizeof(T)), true);
  } else if constexpr (DescribedRecord<T>) {
    RecordOf<T> record(field);
    v.NestedRecord(decl, record);
  } else {
    v.Value(decl, ScalarKindOf<T>(), &field, 1, false);
  }
}

}  // namespace internal

// A field no table column fills (another field's logic, or a fixed value).
template <class T>
void Declare(FieldVisitor& v, uint8_t id, const char* name, T& field) {
  FieldDecl decl{id, name, nullptr, {}, false};
  internal::Visit(v, decl, field);
}

// A list of records no table column fills, its elements described by
// `describe` instead of their Describe (for example the lines of one
// situation that also store their flags).
template <class Record>
void Declare(FieldVisitor& v, uint8_t id, const char* name, std::vector<Record>& list,
             typename RecordListOf<Record>::Describer describe) {
  FieldDecl decl{id, name, nullptr, {}, false};
  RecordListOf<Record> elements(list, describe);
  v.RecordList(decl, elements);
}

// A field filled by the record's own logic.
template <class T, class F>
void Declare(FieldVisitor& v, uint8_t id, const char* name, T& field, const LogicFill<F>& logic) {
  auto fill = [&logic](const CellSource& cells) { logic.f(internal::RowOf(cells)); };
  FieldDecl decl{id, name, nullptr, fill, false};
  internal::Visit(v, decl, field);
}

// A field read from one column, converted by `convert` (a callable from the
// cell's value to the field's type), or taken as it is read. A conversion
// that can report a value it cannot store also takes the row and the cell,
// to name the table, the row and the column.
template <class T, class In, class Convert = internal::NoConversion>
void Declare(FieldVisitor& v, uint8_t id, const char* name, T& field, const Cell<In>& cell,
             Convert convert = {}) {
  auto fill = [&](const CellSource& cells) {
    if constexpr (std::is_same_v<Convert, internal::NoConversion>) {
      if constexpr (std::is_same_v<T, std::string> && std::is_same_v<In, std::string>) {
        // Read in place: a record filled again keeps its texts' storage.
        cells.ReadText(cell.column, cell.text_default, &field);
      } else if constexpr (std::is_same_v<T, std::vector<std::string>> && std::is_same_v<In, T>) {
        cells.ReadTextList(cell.column, &field);
      } else if constexpr (std::is_same_v<T, In>) {
        field = cell.Read(cells);
      } else {
        field = static_cast<T>(cell.Read(cells));
      }
    } else if constexpr (std::is_invocable_v<Convert&, In, const Row&, const CellInfo&>) {
      field = convert(cell.Read(cells), internal::RowOf(cells), cell);
    } else {
      field = convert(cell.Read(cells));
    }
  };
  constexpr bool as_read = std::is_same_v<Convert, internal::NoConversion>;
  FieldDecl decl{id, name, &cell, fill, as_read};
  internal::Visit(v, decl, field);
}

// A yes/no column stored as one byte: every value but 0 is 1. A conversion
// for Declare.
inline uint8_t Flag(int32_t value) { return value != 0 ? 1 : 0; }

// ---------------------------------------------------------------------------
// Visitors every builder uses.

// Fills every field of `record` that a declaration fills from `cells`: a
// converted table's Row, read by name, or a direct table's PositionCells.
template <class Record>
void FillRecord(const CellSource& cells, Record& record);

// Fills `record` from one line's cells read by position.
template <class Record>
void FillFromCells(std::span<const std::string_view> cells, Record& record);

// The columns a record type reads one per field, in declaration order (the
// fields its logic fills from several columns are not listed).
template <class Record>
std::vector<CellInfo> ListColumns();

// The one filler of declared records, whatever the cells' source.
class RecordFiller final : public FieldVisitor {
 public:
  explicit RecordFiller(const CellSource& cells) : cells_(cells) {}
  void Value(const FieldDecl& decl, ScalarKind, void*, uint32_t, bool) override { Fill(decl); }
  void Text(const FieldDecl& decl, std::string&) override { Fill(decl); }
  void TextList(const FieldDecl& decl, std::vector<std::string>&) override { Fill(decl); }
  void ValueList(const FieldDecl& decl, ValueListRef&) override { Fill(decl); }
  void RecordList(const FieldDecl& decl, RecordListRef&) override { Fill(decl); }
  // A nested record's own declarations read its columns too.
  void NestedRecord(const FieldDecl& decl, RecordRef& record) override {
    Fill(decl);
    record.Describe(*this);
  }

 private:
  void Fill(const FieldDecl& decl) {
    if (decl.fill) decl.fill(cells_);
  }
  const CellSource& cells_;
};

template <class Record>
void FillRecord(const CellSource& cells, Record& record) {
  RecordFiller filler(cells);
  record.Describe(filler);
}

template <class Record>
void FillFromCells(std::span<const std::string_view> cells, Record& record) {
  const PositionCells source(cells);
  FillRecord(source, record);
}

class ColumnLister final : public FieldVisitor {
 public:
  void Value(const FieldDecl& decl, ScalarKind, void*, uint32_t, bool) override { Add(decl); }
  void Text(const FieldDecl& decl, std::string&) override { Add(decl); }
  void TextList(const FieldDecl& decl, std::vector<std::string>&) override { Add(decl); }
  void ValueList(const FieldDecl& decl, ValueListRef&) override { Add(decl); }
  void RecordList(const FieldDecl& decl, RecordListRef&) override { Add(decl); }
  void NestedRecord(const FieldDecl& decl, RecordRef& record) override {
    Add(decl);
    record.Describe(*this);
  }
  std::vector<CellInfo> TakeCells() { return std::move(cells_); }

 private:
  void Add(const FieldDecl& decl) {
    if (decl.cell != nullptr) cells_.push_back(*decl.cell);
  }
  std::vector<CellInfo> cells_;
};

template <class Record>
std::vector<CellInfo> ListColumns() {
  Record record{};
  ColumnLister lister;
  record.Describe(lister);
  return lister.TakeCells();
}

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_RECORD_FIELDS_H_
