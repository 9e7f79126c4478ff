#include "hivecast/registry_layout.h"

#include <cassert>
#include <utility>

namespace hivecast {

namespace {

using registry::kMaxCount;

// Names longer than this are shortened in messages; the full name may be
// tens of kilobytes.
constexpr size_t kNameShownInMessages = 60;

std::string Quoted(std::string_view name) {
  std::string quoted(1, '"');
  if (name.size() <= kNameShownInMessages) {
    quoted.append(name);
    quoted.push_back('"');
    return quoted;
  }
  quoted.append(name.substr(0, kNameShownInMessages));
  quoted.append("...\" (");
  quoted.append(std::to_string(name.size()));
  quoted.append(" bytes)");
  return quoted;
}

// Texts are made only for a failure: these run over every value.
std::string SectionProblem(std::string_view name, size_t key_count) {
  const std::string limit = std::to_string(kMaxCount);
  if (name.size() > kMaxCount) return "the name is longer than " + limit + " bytes";
  if (key_count > kMaxCount) {
    return std::to_string(key_count) + " keys; a section holds at most " + limit + " keys";
  }
  return {};
}

std::string ValueProblem(const NodeValue& value) {
  const bool over = value.name.size() > kMaxCount || value.count > kMaxCount ||
                    value.longest > kMaxCount;
  if (!over) return {};
  const std::string limit = std::to_string(kMaxCount);
  if (value.name.size() > kMaxCount) return "the key name is longer than " + limit + " bytes";
  if (value.type == registry::kText && value.count > kMaxCount) {
    return "the text is " + std::to_string(value.count) + " bytes long; a text holds at most " +
           limit + " bytes";
  }
  if ((value.type & registry::kListFlag) && value.count > kMaxCount) {
    return "the list has " + std::to_string(value.count) + " elements; a list holds at most " +
           limit + " elements";
  }
  if (value.longest > kMaxCount) {
    return "a text in the list is " + std::to_string(value.longest) +
           " bytes long; a text holds at most " + limit + " bytes";
  }
  return {};
}

}  // namespace

RegistrySink::RegistrySink(Deliver deliver)
    : deliver_(std::move(deliver)),
      owned_(new char[kCapacity]),
      buffer_(owned_.get()),
      capacity_(kCapacity) {}

RegistrySink::RegistrySink(char* memory, size_t size) : buffer_(memory), capacity_(size) {}

void RegistrySink::Drain() {
  if (!deliver_) {
    // Writing into memory, the file outgrew its size: it is refused, and the
    // rest of it goes nowhere.
    failed_ = true;
    if (!owned_) owned_.reset(new char[kCapacity]);
    buffer_ = owned_.get();
    capacity_ = kCapacity;
    used_ = 0;
    return;
  }
  if (used_ != 0 && !failed_) failed_ = !deliver_(buffer_, used_);
  used_ = 0;
}

void RegistrySink::PutLarge(std::string_view bytes) {
  Drain();
  if (bytes.size() <= capacity_ - used_) {
    std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return;
  }
  // A piece as large as the buffer goes on without being copied.
  if (!failed_) failed_ = !deliver_ || !deliver_(bytes.data(), bytes.size());
}

bool RegistrySink::Finish() {
  if (!deliver_) return !failed_ && used_ == capacity_;
  Drain();
  return !failed_;
}

bool CheckSectionCount(size_t sections, std::string* error) {
  if (sections <= kMaxCount) return true;
  *error = std::to_string(sections) + " sections; a registry file holds at most " +
           std::to_string(kMaxCount) + " sections";
  return false;
}

bool CheckSectionLimits(std::string_view name, std::span<const NodeValue> values,
                        std::string* error) {
  if (std::string problem = SectionProblem(name, values.size()); !problem.empty()) {
    *error = "section " + Quoted(name) + ": " + problem;
    return false;
  }
  for (const NodeValue& value : values) {
    if (std::string problem = ValueProblem(value); !problem.empty()) {
      *error = "section " + Quoted(name) + ", key " + Quoted(value.name) + ": " + problem;
      return false;
    }
  }
  return true;
}

uint64_t SectionNodeSize(std::string_view name, std::span<const NodeValue> values) {
  uint64_t size = registry::kSectionNodeHeader + name.size() + registry::kSlotSize * values.size();
  for (const NodeValue& value : values) {
    size += registry::kValueNodeHeader + value.name.size() + value.stored_size();
  }
  return size;
}

template <class Out>
void RegistryNodeWriter::WriteSlots(Out& out, const SlotTable& table, std::span<const uint32_t> offsets) {
  for (size_t slot = 0; slot < table.next.size(); ++slot) {
    out.PutU16(table.next[slot]);
    out.PutU32(offsets[table.entry_of_slot[slot]]);
  }
}

// WriteHeader writes the sections' slot table through the sink.
template void RegistryNodeWriter::WriteSlots(RegistrySink& out, const SlotTable& table,
                                            std::span<const uint32_t> offsets);

const SlotTable& RegistryNodeWriter::KeySlotsOf(std::span<const NodeValue> values) {
  // Equal bytes hash alike, so equal names in the same order place alike.
  auto holds = [values](const Placement& placement) {
    if (placement.keys.size() != values.size()) return false;
    for (size_t k = 0; k < values.size(); ++k) {
      if (!SameBytes(placement.keys[k], values[k].name)) return false;
    }
    return true;
  };
  if (last_ < placements_.size() && holds(placements_[last_])) return placements_[last_].slots;
  for (size_t p = 0; p < placements_.size(); ++p) {
    if (holds(placements_[p])) {
      last_ = p;
      return placements_[p].slots;
    }
  }
  // A new list of keys takes a place of its own, or the oldest one's.
  if (placements_.size() < kRememberedPlacements) {
    last_ = placements_.size();
    placements_.emplace_back();
  } else {
    last_ = replaced_next_;
    replaced_next_ = (replaced_next_ + 1) % kRememberedPlacements;
  }
  Placement& placement = placements_[last_];
  placement.keys.resize(values.size());
  for (size_t k = 0; k < values.size(); ++k) placement.keys[k] = values[k].name;
  PlaceNames(values.size(), [values](uint32_t i) { return values[i].name; }, &placement.slots);
  return placement.slots;
}

void RegistryNodeWriter::WriteSection(std::string_view name, std::span<const NodeValue> values) {
  // Value nodes follow the key slot table in the order the keys were added.
  const size_t key_count = values.size();
  value_offsets_.resize(key_count);
  uint64_t offset = registry::kSectionNodeHeader + name.size() + registry::kSlotSize * key_count;
  for (size_t k = 0; k < key_count; ++k) {
    value_offsets_[k] = static_cast<uint32_t>(offset);
    offset += registry::kValueNodeHeader + values[k].name.size() + values[k].stored_size();
  }
  // Most sections fit into the sink's buffer whole, and are written there
  // without a look at the room left for every piece.
  if (char* at = sink_->Claim(offset)) {
    ClaimedBytes out(at);
    WriteSectionTo(out, name, values);
    assert(out.end() == at + offset && "a section node is as large as measured");
    return;
  }
  WriteSectionTo(*sink_, name, values);
}

template <class Out>
void RegistryNodeWriter::WriteSectionTo(Out& out, std::string_view name, std::span<const NodeValue> values) {
  out.PutU16(values.size());
  out.PutU16(name.size());
  out.Put(name);
  WriteSlots(out, KeySlotsOf(values), value_offsets_);
  for (const NodeValue& value : values) {
    out.PutByte(value.type);
    out.PutU16(value.name.size());
    out.Put(value.name);
    if (value.length_prefix) out.PutU16(value.data.size());
    out.Put(value.data);
  }
}

}  // namespace hivecast
