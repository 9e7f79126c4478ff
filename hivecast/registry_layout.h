// How a registry file is laid out and written, shared by the two ways the
// converter fills one: RegistryWriter (typed values collected in memory) and
// IniRegistry (an INI text's values read in place from the text). Both hand
// their sections here as name + values, so the bytes cannot differ between
// them.
//
// The file is laid out as
//   header, section slot table,
//   then for each section in the order first added: its section node (with
//   its key slot table) followed directly by its value nodes, in the order
//   their keys were first added.
// Slots are assigned per table in two passes over the names in that same
// order: a name whose home slot is still free takes it; every other name
// takes the lowest free slot left and is appended to the end of its home
// slot's chain. A chain therefore holds only names of one home, starts at
// that home, and lists them in the order added. A tail index per home keeps
// the placement linear even when thousands of names share a home (the hash is
// a byte sum, so names differing only in their digits crowd a few homes).
//
// Bytes go out through a RegistrySink, a fixed buffer handed on whenever it
// fills: a registry file is written in one pass without ever being whole in
// memory.
#ifndef BAKE_HIVECAST_REGISTRY_LAYOUT_H_
#define BAKE_HIVECAST_REGISTRY_LAYOUT_H_

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "registry/registry_format.h"

namespace hivecast {

// Whether two names are the same bytes. The keys of a table's rows are views
// of the same column names row after row, so the same view is told at once
// without comparing its bytes.
inline bool SameBytes(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.data() == b.data() || a == b);
}

// One value as it goes into its value node.
struct NodeValue {
  std::string_view name;
  // The value's data as stored, preceded in the file by a u16 of its length
  // when `length_prefix` is set (a text kept as it was read).
  std::string_view data;
  registry::ValueType type = registry::kText;
  bool length_prefix = false;
  // Text length or list element count, and the longest text of a list of
  // texts, for the format's limits (prefixes hold only their low 16 bits).
  size_t count = 0;
  size_t longest = 0;

  size_t stored_size() const { return data.size() + (length_prefix ? 2 : 0); }
};

// Receives the file's bytes in order and hands them on in large pieces, or
// writes them straight into memory that holds the whole file.
class RegistrySink {
 public:
  // `deliver` takes each filled piece; false stops the writing (a full disk).
  using Deliver = std::function<bool(const char* data, size_t size)>;
  explicit RegistrySink(Deliver deliver);
  // Writes the file into `size` bytes at `memory`, which is exactly its size
  // (IniRegistry::size()): nothing is handed on and nothing is copied twice.
  RegistrySink(char* memory, size_t size);
  RegistrySink(const RegistrySink&) = delete;
  RegistrySink& operator=(const RegistrySink&) = delete;

  void Put(std::string_view bytes) {
    if (bytes.size() > capacity_ - used_) {
      PutLarge(bytes);
      return;
    }
    std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void PutByte(uint8_t v) {
    if (used_ == capacity_) Drain();
    buffer_[used_++] = static_cast<char>(v);
  }
  // Callers check the limits first; an over-long count is only ever written
  // into a value that is refused before any byte goes out.
  void PutU16(size_t v) {
    if (capacity_ - used_ < 2) Drain();
    buffer_[used_] = static_cast<char>(v & 0xFF);
    buffer_[used_ + 1] = static_cast<char>((v >> 8) & 0xFF);
    used_ += 2;
  }
  void PutU32(uint32_t v) {
    if (capacity_ - used_ < 4) Drain();
    buffer_[used_] = static_cast<char>(v & 0xFF);
    buffer_[used_ + 1] = static_cast<char>((v >> 8) & 0xFF);
    buffer_[used_ + 2] = static_cast<char>((v >> 16) & 0xFF);
    buffer_[used_ + 3] = static_cast<char>(v >> 24);
    used_ += 4;
  }
  // Room for `size` bytes at once, to be written straight at the place
  // returned (ClaimedBytes); null when they do not fit into the buffer, and
  // are then to be put piece by piece.
  char* Claim(size_t size) {
    if (size > capacity_ - used_) {
      if (!deliver_ || size > capacity_) return nullptr;
      Drain();
    }
    char* at = buffer_ + used_;
    used_ += size;
    return at;
  }
  // Hands on what is left; false when any piece was refused (or, writing
  // into memory, when the file did not fill it exactly).
  bool Finish();

 private:
  static constexpr size_t kCapacity = size_t{256} << 10;
  void Drain();
  void PutLarge(std::string_view bytes);

  Deliver deliver_;                // empty when writing into memory
  std::unique_ptr<char[]> owned_;  // the buffer of pieces, when handing on
  char* buffer_ = nullptr;
  size_t capacity_ = 0;
  size_t used_ = 0;
  bool failed_ = false;
};

// Writes like a RegistrySink into room claimed from one (RegistrySink::Claim),
// without looking whether each piece fits: the room was sized for them all.
class ClaimedBytes {
 public:
  explicit ClaimedBytes(char* at) : at_(at) {}
  void Put(std::string_view bytes) {
    if (bytes.empty()) return;
    std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  void PutByte(uint8_t v) { *at_++ = static_cast<char>(v); }
  void PutU16(size_t v) {
    at_[0] = static_cast<char>(v & 0xFF);
    at_[1] = static_cast<char>((v >> 8) & 0xFF);
    at_ += 2;
  }
  void PutU32(uint32_t v) {
    at_[0] = static_cast<char>(v & 0xFF);
    at_[1] = static_cast<char>((v >> 8) & 0xFF);
    at_[2] = static_cast<char>((v >> 16) & 0xFF);
    at_[3] = static_cast<char>(v >> 24);
    at_ += 4;
  }
  const char* end() const { return at_; }

 private:
  char* at_;
};

// Slot assignment of one hash table; see above for the rule.
struct SlotTable {
  std::vector<uint32_t> entry_of_slot;  // which name each slot holds
  std::vector<uint16_t> next;           // chain link of each slot
};

// Places `n` names (name_of(i) for i below n) in a table of n slots.
template <typename NameOf>
void PlaceNames(size_t n, NameOf name_of, SlotTable* table) {
  assert(n <= registry::kMaxCount);  // slot indices must stay below kEndOfChain
  constexpr uint32_t kFree = std::numeric_limits<uint32_t>::max();
  table->entry_of_slot.assign(n, kFree);
  table->next.assign(n, registry::kEndOfChain);
  std::vector<uint32_t> home(n);
  // tail[h]: the last slot of the chain that starts at home slot h.
  std::vector<uint16_t> tail(n, registry::kEndOfChain);
  std::vector<uint32_t> displaced;

  for (uint32_t i = 0; i < n; ++i) {
    home[i] = registry::Hash(name_of(i)) % static_cast<uint32_t>(n);
    if (table->entry_of_slot[home[i]] == kFree) {
      table->entry_of_slot[home[i]] = i;
      tail[home[i]] = static_cast<uint16_t>(home[i]);
    } else {
      displaced.push_back(i);
    }
  }
  // Every slot left free is nobody's home (the first name of each home took
  // it above), so a displaced name never pushes another from its home.
  size_t free_slot = 0;
  for (uint32_t i : displaced) {
    while (table->entry_of_slot[free_slot] != kFree) ++free_slot;
    table->entry_of_slot[free_slot] = i;
    assert(tail[home[i]] != registry::kEndOfChain);
    table->next[tail[home[i]]] = static_cast<uint16_t>(free_slot);
    tail[home[i]] = static_cast<uint16_t>(free_slot);
  }
}

// The limits of the format, checked before anything is written. Each is
// false with *error set (clear text) when the limit is exceeded.
bool CheckSectionCount(size_t sections, std::string* error);
bool CheckSectionLimits(std::string_view name, std::span<const NodeValue> values,
                        std::string* error);

// Bytes of a section node with its value nodes.
uint64_t SectionNodeSize(std::string_view name, std::span<const NodeValue> values);

// The file offsets of `n` section nodes whose sizes node_size(i) gives, in
// order; the file's size in *total. False with *error set when an offset no
// longer fits in 32 bits.
template <typename NodeSizeOf>
bool PlaceSectionNodes(size_t n, NodeSizeOf node_size, std::vector<uint32_t>* offsets,
                       uint64_t* total, std::string* error) {
  constexpr uint64_t kMaxOffset = std::numeric_limits<uint32_t>::max();
  offsets->resize(n);
  uint64_t at = registry::kHeaderSize + registry::kSlotSize * uint64_t{n};
  for (size_t s = 0; s < n; ++s) {
    const uint64_t size = node_size(s);
    // The last value node's offset is below the node's size; the section
    // node's own offset must fit as well.
    if (at > kMaxOffset || size > kMaxOffset) {
      *error = "the registry file would exceed the 4 GiB that 32-bit offsets can address";
      return false;
    }
    (*offsets)[s] = static_cast<uint32_t>(at);
    at += size;
  }
  *total = at;
  return true;
}

// Writes a registry file's nodes in order: the header once, then every
// section. Sections that carry the same key names as one written shortly
// before reuse its key slot table: the rows of a table carry few different
// lists of keys (those of the cells they leave empty), often in turn.
class RegistryNodeWriter {
 public:
  explicit RegistryNodeWriter(RegistrySink* sink) : sink_(sink) {}

  template <typename NameOf>
  void WriteHeader(size_t section_count, NameOf name_of, std::span<const uint32_t> offsets) {
    sink_->PutU32(registry::kMagic);
    sink_->PutU16(section_count);
    SlotTable sections;
    PlaceNames(section_count, name_of, &sections);
    WriteSlots(*sink_, sections, offsets);
  }
  void WriteSection(std::string_view name, std::span<const NodeValue> values);

 private:
  // Out: the RegistrySink, or ClaimedBytes when the section fits at once.
  template <class Out>
  static void WriteSlots(Out& out, const SlotTable& table, std::span<const uint32_t> offsets);
  template <class Out>
  void WriteSectionTo(Out& out, std::string_view name, std::span<const NodeValue> values);
  // The key slot table of `values`' names, placed anew or remembered.
  const SlotTable& KeySlotsOf(std::span<const NodeValue> values);

  struct Placement {
    std::vector<std::string_view> keys;
    SlotTable slots;
  };
  static constexpr size_t kRememberedPlacements = 8;

  RegistrySink* sink_;
  // Key lists placed lately, the one used last tried first; when all are
  // taken a new list replaces the oldest.
  std::vector<Placement> placements_;
  size_t last_ = 0;
  size_t replaced_next_ = 0;
  std::vector<uint32_t> value_offsets_;
};

}  // namespace hivecast

#endif  // BAKE_HIVECAST_REGISTRY_LAYOUT_H_
