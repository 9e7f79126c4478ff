/*
 * Reads a registry from an opened file or from caller-held bytes without copying them. A
 * little-endian header holds the magic and section count, then a slot table of chain links and
 * node offsets; each section node holds its name and its own slot table of value nodes.
 * FindSection and FindValue hash a name into a slot and follow its chain, checking each offset
 * against the bytes left.
 */
#include "buildlib/file_registry.h"

namespace buildlib {

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string_view NameAt(const uint8_t* p, size_t length) {
  return std::string_view(reinterpret_cast<const char*>(p), length);
}

}  // namespace

// Any earlier file or bytes are closed first, so a failed open leaves the registry closed.
int CFileRegistry::Open(const std::string& path) {
  Close();
  if (!file_.Open(path)) return 0;
  data_ = file_.view();
  size_ = file_.size();
  return IsValid();
}

int CFileRegistry::OpenBytes(std::string_view bytes) {
  Close();
  // OpenBytes keeps only a pointer, so `bytes` must outlive the registry's use of them.
  if (bytes.empty()) return 0;
  data_ = reinterpret_cast<const uint8_t*>(bytes.data());
  size_ = bytes.size();
  return IsValid();
}

int CFileRegistry::IsValid() {
  // Only the 4-byte magic is checked here; later reads check their own bounds.
  if (data_ != nullptr && size_ >= 4 && U32(data_) == registry::kMagic) return 1;
  Close();
  return 0;
}

void CFileRegistry::Close() {
  file_.Close();
  data_ = nullptr;
  size_ = 0;
}

uint16_t CFileRegistry::SectionCount() const {
  if (data_ == nullptr || size_ < registry::kHeaderSize) return 0;
  return U16(data_ + 4);
}

CFileRegistry::Section CFileRegistry::SectionAtSlot(size_t slot) const {
  Section section;
  const size_t size = size_;
  size_t slot_at = registry::kHeaderSize + slot * registry::kSlotSize;
  // A slot, node or name reaching past the end gives an invalid section instead of a read outside
  // the bytes.
  if (slot_at + registry::kSlotSize > size) return section;
  size_t node = U32(data_ + slot_at + 2);
  // The test is written as size - node, so a huge node offset cannot wrap the sum with the header
  // size.
  if (node > size || size - node < registry::kSectionNodeHeader) return section;
  size_t name_length = U16(data_ + node + 2);
  if (size - node - registry::kSectionNodeHeader < name_length) return section;
  section.node_ = data_ + node;
  section.room_ = size - node;
  section.name_ = NameAt(section.node_ + registry::kSectionNodeHeader, name_length);
  return section;
}

CFileRegistry::Section CFileRegistry::FindSection(std::string_view name) const {
  const size_t count = SectionCount();
  if (count == 0) return Section();
  // The lookup starts at the name's hash modulo the slot count: hash 10 with 4 sections starts at
  // slot 2.
  size_t slot = registry::Hash(name) % count;
  // A chain visits each slot at most once; a longer walk means a damaged file.
  for (size_t steps = 0; steps < count; ++steps) {
    Section section = SectionAtSlot(slot);
    if (section.valid() && registry::NamesEqual(section.name(), name)) return section;
    size_t slot_at = registry::kHeaderSize + slot * registry::kSlotSize;
    if (slot_at + registry::kSlotSize > size_) break;
    uint16_t next = U16(data_ + slot_at);
    // A chain ends at kEndOfChain, and a link outside the slot table ends it the same way.
    if (next == registry::kEndOfChain || next >= count) break;
    slot = next;
  }
  return Section();
}

bool CFileRegistry::FindValue(const Section& section, const Key& key, Value* value) const {
  if (!section.valid() || !key.named_) return false;
  const uint8_t* node = section.node_;
  const size_t room = section.room_;
  const size_t key_count = U16(node);
  const size_t table = registry::kSectionNodeHeader + section.name_.size();
  // The lookup fails when the section has no keys or when its slot table cannot fit in the room
  // left.
  if (key_count == 0 || (room - table) / registry::kSlotSize < key_count) return false;
  // The value node at `slot` if it holds the key.
  auto value_at = [&](size_t slot) {
    const uint8_t* slot_at = node + table + slot * registry::kSlotSize;
    size_t offset = U32(slot_at + 2);
    if (offset > room || room - offset < registry::kValueNodeHeader) return false;
    size_t name_length = U16(node + offset + 1);
    size_t data_at = offset + registry::kValueNodeHeader + name_length;
    if (data_at > room ||
        !registry::NamesEqual(NameAt(node + offset + registry::kValueNodeHeader, name_length),
                              key.name_)) {
      return false;
    }
    value->type = node[offset];
    value->data = node + data_at;
    // room counts the bytes from the data to the end of the registry, not the value's own length;
    // the getters check their reads against it.
    value->room = room - data_at;
    return true;
  };
  // The slot where this key was last found is tried first. It is trusted only if the section has
  // the same key count, and a hit there skips the hash walk.
  if (key.last_key_count_ == key_count && key.last_slot_ < key_count &&
      value_at(key.last_slot_)) {
    return true;
  }
  size_t slot = key.hash_ % key_count;
  for (size_t steps = 0; steps < key_count; ++steps) {
    if (value_at(slot)) {
      key.last_key_count_ = key_count;
      key.last_slot_ = slot;
      return true;
    }
    uint16_t next = U16(node + table + slot * registry::kSlotSize);
    if (next == registry::kEndOfChain || next >= key_count) break;
    slot = next;
  }
  return false;
}

const uint8_t* CFileRegistry::FindData(const Section& section, const Key& key, uint8_t type,
                                       int* single) const {
  if (!is_open() || !section.valid()) return nullptr;
  if (!key.named_) return section.node_;
  Value value;
  if (!FindValue(section, key, &value)) return nullptr;
  // *single starts as 1 for a non-list type and 0 for a list type.
  if (single != nullptr) *single = (type & registry::kListFlag) ? 0 : 1;
  // The caller reads at least a number, or a length or count, from the
  // pointer: a value whose data the file cuts short is not handed out.
  const bool number = value.type == registry::kInteger || value.type == registry::kReal;
  if (value.room < (number ? 4u : 2u)) return nullptr;
  if (value.type == type) return value.data;
  // For example, when an integer list is asked for and a single integer is stored, that value's
  // data is returned with *single set to 1.
  if (value.type == (type & ~registry::kListFlag)) {
    if (single != nullptr) *single = 1;
    return value.data;
  }
  // Stored as another type: the getter's default applies.
  return nullptr;
}

const uint8_t* CFileRegistry::FindData(const char* section, const char* key, uint8_t type,
                                       int* single) const {
  if (!is_open() || section == nullptr) return nullptr;
  return FindData(FindSection(section), key, type, single);
}

std::vector<CFileRegistry::Section> CFileRegistry::Sections() const {
  // A damaged header may count far more slots than the file holds; those past
  // its end are invalid handles without looking at them.
  std::vector<Section> sections(SectionCount());
  const size_t size = size_;
  const size_t in_file =
      size < registry::kHeaderSize ? 0 : (size - registry::kHeaderSize) / registry::kSlotSize;
  for (size_t slot = 0; slot < sections.size() && slot < in_file; ++slot) {
    sections[slot] = SectionAtSlot(slot);
  }
  return sections;
}

int CFileRegistry::GetSectionNames(std::vector<std::string>* names) const {
  names->clear();
  for (const Section& section : Sections()) names->emplace_back(section.name());
  // Always returns 1, and every counted slot adds a name, even a slot that gave no valid section.
  return 1;
}

}  // namespace buildlib
