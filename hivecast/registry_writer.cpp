/*
 * Collects sections of typed values in memory and serialises them into one byte string. Each Add
 * call appends its key name and its encoded data to the shared bytes_ store, and FinishValue then
 * records that value in the current section or replaces an earlier value with the same key.
 * Sections keep index ranges into values_, and two name indexes find repeated section names and
 * keys. AddSection must come before any value. Build checks the format's limits, works out each
 * section's size and offset, and then writes the header and the sections through a sink.
 */
#include "hivecast/registry_writer.h"

#include <cassert>
#include <cstring>
#include <limits>
#include <utility>

#include "hivecast/key_search.h"

namespace hivecast {

namespace {


// Writes little-endian, low byte first: 300 gives 0x2C then 0x01. Anything above 65,535 keeps only
// its low 16 bits.
void PutU16(std::string* out, size_t v) {
  // Callers check the limits first; an over-long count is only ever written
  // into a value that Build refuses.
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutU32(std::string* out, uint32_t v) {
  // Four bytes, little-endian.
  for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<char>((v >> shift) & 0xFF));
}

// A u16 length prefix followed by the raw bytes.
void PutText(std::string* out, std::string_view text) {
  PutU16(out, text.size());
  out->append(text);
}

uint32_t BitsOf(float v) {
  uint32_t bits;
  static_assert(sizeof bits == sizeof v);
  // memcpy copies the float's bit pattern into an integer without breaking aliasing rules: 1.0f
  // gives 0x3F800000.
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

}  // namespace

bool RegistryWriter::AddSection(std::string_view name) {
  // key_index_ holds the keys of the section that took values until now, and from here on values
  // go to another section.
  key_index_.Clear();
  const uint32_t number = static_cast<uint32_t>(sections_.size());
  const uint32_t earlier = section_index_.FindOrAdd(
      name, number, [this](uint32_t s) -> std::string_view { return sections_[s].name; });
  if (earlier == registry::NameIndex::kAbsent) {
    sections_.push_back(Section{std::string(name), values_.size(), 0});
    current_ = number;
    return false;
  }
  // A replaced section keeps its slot, so its place in the output stays the same. It takes the
  // later spelling and an empty range starting at the end of values_, and its old values stay
  // behind unused.
  sections_[earlier] = Section{std::string(name), values_.size(), 0};
  current_ = earlier;
  return true;
}

RegistryWriter::Value RegistryWriter::StartValue(std::string_view key, registry::ValueType type) {
  Value value;
  value.type = type;
  // The name's offset is remembered so that FinishValue can measure the data appended after it.
  value.name_at = bytes_.size();
  value.name_size = key.size();
  bytes_.append(key);
  return value;
}

void RegistryWriter::FinishValue(Value value, size_t count, size_t longest) {
  // Everything appended after the name is this value's data, including any length or count prefix.
  value.data_size = bytes_.size() - value.name_at - value.name_size;
  value.count = count;
  value.longest = longest;
  if (sections_.empty()) {
    value_without_section_ = true;
    // With no section yet, the value's bytes are trimmed away and only the flag remains, so Build
    // fails.
    bytes_.resize(value.name_at);
    return;
  }
  Section& section = sections_[current_];
  assert(section.first + section.count == values_.size());
  std::span<Value> values = std::span<Value>(values_).subspan(section.first, section.count);
  // Looks for the key only among the current section's values; key_index_ speeds up the search
  // once a section is large.
  const uint32_t existing = FindKey(
      NameOf(value), values.size(), [&](uint32_t k) { return NameOf(values[k]); }, &key_index_);
  if (existing == registry::NameIndex::kAbsent) {
    values_.push_back(value);
    ++section.count;
  } else {
    values[existing] = value;  // the earlier bytes stay unused in bytes_
  }
}

void RegistryWriter::AddInt(std::string_view key, int32_t v) {
  Value value = StartValue(key, registry::kInteger);
  PutU32(&bytes_, static_cast<uint32_t>(v));
  FinishValue(value, 0, 0);
}

void RegistryWriter::AddReal(std::string_view key, float v) {
  Value value = StartValue(key, registry::kReal);
  PutU32(&bytes_, BitsOf(v));
  FinishValue(value, 0, 0);
}

void RegistryWriter::AddText(std::string_view key, std::string_view v) {
  Value value = StartValue(key, registry::kText);
  PutText(&bytes_, v);
  // For text, count is its length in bytes; longest is unused.
  FinishValue(value, v.size(), 0);
}

void RegistryWriter::AddIntList(std::string_view key, const std::vector<int32_t>& v) {
  Value value = StartValue(key, registry::kIntegerList);
  PutU16(&bytes_, v.size());
  for (int32_t x : v) PutU32(&bytes_, static_cast<uint32_t>(x));
  FinishValue(value, v.size(), 0);
}

void RegistryWriter::AddRealList(std::string_view key, const std::vector<float>& v) {
  Value value = StartValue(key, registry::kRealList);
  PutU16(&bytes_, v.size());
  for (float x : v) PutU32(&bytes_, BitsOf(x));
  FinishValue(value, v.size(), 0);
}

void RegistryWriter::AddTextList(std::string_view key, const std::vector<std::string>& v) {
  Value value = StartValue(key, registry::kTextList);
  PutU16(&bytes_, v.size());
  size_t longest = 0;
  for (const std::string& x : v) {
    PutText(&bytes_, x);
    if (x.size() > longest) longest = x.size();
  }
  FinishValue(value, v.size(), longest);
}

// The views point into bytes_ and stay valid only while bytes_ is not changed.
void RegistryWriter::NodesOf(const Section& section, std::vector<NodeValue>* nodes) const {
  nodes->clear();
  for (const Value& value : ValuesOf(section)) {
    nodes->push_back(NodeValue{NameOf(value),
                               std::string_view(bytes_).substr(value.name_at + value.name_size,
                                                               value.data_size),
                               value.type, false, value.count, value.longest});
  }
}

bool RegistryWriter::Build(std::string* bytes, std::string* error) const {
  if (value_without_section_) {
    *error = "a value was given before any section";
    return false;
  }
  // Every limit is checked before any layout work, so an over-long count never reaches the output.
  if (!CheckSectionCount(sections_.size(), error)) return false;
  std::vector<NodeValue> nodes;
  for (const Section& section : sections_) {
    NodesOf(section, &nodes);
    if (!CheckSectionLimits(section.name, nodes, error)) return false;
  }
  std::vector<uint32_t> offsets;
  uint64_t total = 0;
  // Sizes each section's nodes in order to fill in the header offsets and the total size, and
  // fails if an offset would not fit.
  const bool placed = PlaceSectionNodes(
      sections_.size(),
      [&](size_t s) {
        NodesOf(sections_[s], &nodes);
        return SectionNodeSize(sections_[s].name, nodes);
      },
      &offsets, &total, error);
  if (!placed) return false;

  std::string out;
  // Reserving the computed total lets the output be written without growing the string.
  out.reserve(static_cast<size_t>(total));
  RegistrySink sink([&out](const char* data, size_t size) {
    out.append(data, size);
    return true;
  });
  RegistryNodeWriter writer(&sink);
  writer.WriteHeader(
      sections_.size(), [&](uint32_t i) -> std::string_view { return sections_[i].name; },
      offsets);
  for (const Section& section : sections_) {
    NodesOf(section, &nodes);
    writer.WriteSection(section.name, nodes);
  }
  sink.Finish();
  // The layout's computed sizes must match the bytes actually written.
  assert(out.size() == total);
  *bytes = std::move(out);
  return true;
}

}  // namespace hivecast
