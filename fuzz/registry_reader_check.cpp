// The registry reader's check: opened on any bytes, every section name and
// value it hands out lies inside the file and shows the file's own bytes,
// lists are no longer than the file, and every lookup ends.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/file_registry.h"
#include "fuzz/parser_checks.h"
#include "fuzz/scratch_file.h"
#include "registry/registry_format.h"

namespace fuzz {

namespace {

// Lookups per input stay bounded so that one large input cannot stall a run.
constexpr size_t kMaxProbedSections = 64;
constexpr size_t kMaxProbedKeys = 64;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The file's bytes as this check reads them on its own, every offset checked.
class RawRegistry {
 public:
  RawRegistry(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t SectionCount() const { return size_ < registry::kHeaderSize ? 0 : U16(data_ + 4); }
  // The offset of the section node in `slot`, when its header and name fit.
  bool SectionNode(size_t slot, size_t* node) const {
    size_t at = registry::kHeaderSize + slot * registry::kSlotSize;
    if (at + registry::kSlotSize > size_) return false;
    *node = U32(data_ + at + 2);
    return *node <= size_ && size_ - *node >= registry::kSectionNodeHeader &&
           size_ - *node - registry::kSectionNodeHeader >= U16(data_ + *node + 2);
  }
  // The key names of a section node found in its key slots.
  std::vector<std::string> KeyNames(size_t node) const {
    std::vector<std::string> names;
    const size_t keys = U16(data_ + node);
    const size_t slots = node + registry::kSectionNodeHeader + U16(data_ + node + 2);
    for (size_t k = 0; k < keys && names.size() < kMaxProbedKeys; ++k) {
      size_t at = slots + k * registry::kSlotSize;
      if (at + registry::kSlotSize > size_) break;
      size_t value = node + U32(data_ + at + 2);
      if (value < node || value > size_ || size_ - value < registry::kValueNodeHeader) continue;
      size_t length = U16(data_ + value + 1);
      if (size_ - value - registry::kValueNodeHeader < length) continue;
      names.emplace_back(reinterpret_cast<const char*>(data_ + value + registry::kValueNodeHeader),
                         length);
    }
    return names;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

class ViewCheck {
 public:
  ViewCheck(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  void set_base(const char* base) { base_ = base; }
  bool has_base() const { return base_ != nullptr; }
  // A view into the mapping must lie inside it and show the file's bytes there.
  bool Inside(std::string_view view) const {
    if (view.empty()) return true;
    if (view.data() < base_ || view.data() > base_ + size_) return false;
    size_t at = static_cast<size_t>(view.data() - base_);
    return size_ - at >= view.size() && std::memcmp(data_ + at, view.data(), view.size()) == 0;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  const char* base_ = nullptr;
};

std::string CheckValues(const buildlib::CFileRegistry& reg, const buildlib::CFileRegistry::Section& section,
                        const std::string& key, const ViewCheck& views, size_t size) {
  std::string_view raw;
  if (reg.GetRawText(section, key.c_str(), &raw) && !views.Inside(raw))
    return "a raw text lies outside the file";
  if (reg.GetString(section, key.c_str(), "").size() > size) return "a text longer than the file";
  reg.GetInt(section, key.c_str(), 0);
  reg.GetByte(section, key.c_str(), 0);
  reg.GetFloat(section, key.c_str(), 0.0f);
  std::vector<int32_t> ints;
  std::vector<float> reals;
  std::vector<std::string> texts;
  reg.GetIntList(section, key.c_str(), &ints);
  reg.GetFloatList(section, key.c_str(), &reals);
  reg.GetStringList(section, key.c_str(), &texts);
  if (ints.size() > size || reals.size() > size || texts.size() > size) return "a list longer than the file";
  size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  if (bytes > size) return "a list of texts longer than the file";
  for (uint8_t type : {registry::kInteger, registry::kReal, registry::kText, registry::kIntegerList,
                       registry::kRealList, registry::kTextList}) {
    const uint8_t* found = reg.FindData(section, key.c_str(), type);
    if (found != nullptr && views.has_base() &&
        !views.Inside(std::string_view(reinterpret_cast<const char*>(found), 1)))
      return "FindData points outside the file";
  }
  return std::string();
}

}  // namespace

std::string CheckRegistryReader(const uint8_t* data, size_t size) {
  // An empty file cannot be mapped; the builders report that as an error.
  if (size == 0) return std::string();
  const std::string path = WriteScratchFile(data, size);
  if (path.empty()) return "the scratch file could not be written";
  buildlib::CFileRegistry reg;
  if (!reg.Open(path)) return std::string();

  const RawRegistry raw(data, size);
  ViewCheck views(data, size);
  const std::vector<buildlib::CFileRegistry::Section> sections = reg.Sections();
  if (sections.size() != raw.SectionCount()) return "not one section handle per slot";
  for (size_t slot = 0; slot < sections.size(); ++slot) {
    size_t node = 0;
    const bool fits = raw.SectionNode(slot, &node);
    if (sections[slot].valid() != fits) return "a section is valid where its node does not fit, or not where it does";
    if (!fits) continue;
    if (sections[slot].name().size() != U16(data + node + 2)) return "a section name of the wrong length";
    const char* base = sections[slot].name().data() - node - registry::kSectionNodeHeader;
    if (!views.has_base()) views.set_base(base);
    if (!views.Inside(sections[slot].name())) return "a section name lies outside the file";
  }
  for (size_t slot = 0; slot < sections.size() && slot < kMaxProbedSections; ++slot) {
    const auto& section = sections[slot];
    if (!section.valid()) continue;
    const buildlib::CFileRegistry::Section found = reg.FindSection(section.name());
    if (found.valid() && (!registry::NamesEqual(found.name(), section.name()) || !views.Inside(found.name())))
      return "FindSection gave a section of another name";
    size_t node = 0;
    raw.SectionNode(slot, &node);
    std::vector<std::string> keys = raw.KeyNames(node);
    keys.push_back("SortOrderID");
    for (const std::string& key : keys) {
      std::string fault = CheckValues(reg, section, key, views, size);
      if (fault.empty() && found.valid()) fault = CheckValues(reg, found, key, views, size);
      if (!fault.empty()) return fault;
    }
  }
  return std::string();
}

}  // namespace fuzz
