// IniRegistry: the registry file of an INI text, read in place. Sections are
// kept as views into the text, which must outlive the IniRegistry; each
// section's values are cut from the text once to learn the file's sizes and
// again while the file is written, so besides the text no more than one
// section's values are held at a time and nothing of the file is built in
// memory. The bytes are those of ReadIni into a RegistryWriter and its Build.
//
// The sections may come from a SectionSource instead of a text
// (hivecast/section_source.h): they are then asked for their values at the
// same two points, and make the bytes and the words of their text.
#ifndef BAKE_HIVECAST_INI_REGISTRY_H_
#define BAKE_HIVECAST_INI_REGISTRY_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hivecast/ini_lines.h"
#include "hivecast/registry_layout.h"
#include "hivecast/section_source.h"
#include "registry/name_index.h"

namespace hivecast {

class IniRegistry {
 public:
  IniRegistry() = default;
  IniRegistry(const IniRegistry&) = delete;
  IniRegistry& operator=(const IniRegistry&) = delete;

  // Reads the sections of `text` by the rules of hivecast/ini_reader.h.
  // Repeated sections are appended to `repeated`. False with `*error` set
  // ("line N: ...") when the text cannot be read as an INI text.
  bool Read(std::string_view text, std::vector<RepeatedSection>* repeated, std::string* error);
  // The same for the sections of `source`, whose keys read back as written
  // and which must outlive the IniRegistry: they cannot be wrong as a text
  // can. Repeated sections are told with the line of their text.
  void Read(SectionSource& source, std::vector<RepeatedSection>* repeated);
  // Checks the format's limits and places the nodes; false with `*error`
  // set (clear text) as RegistryWriter::Build says.
  bool Place(std::string* error);
  // The file's size, once placed.
  uint64_t size() const { return total_; }
  // Writes the placed file.
  void Write(RegistrySink* sink);

  size_t section_count() const { return sections_.size(); }
  // Which of the source's sections the registry's section `s` is: a repeated
  // name keeps the last section of that name.
  size_t source_index(size_t s) const { return sections_[s].source_index; }

 private:
  struct Section {
    std::string_view name;
    std::string_view body;  // the lines after its section line
    size_t source_index = 0;  // its place in source_, when the sections come from one
    uint64_t node_size = 0;
    bool over_limit = false;
    bool unique_keys = false;  // no key repeats in it, as read the first time
  };

  // The keys of a section, as its values are cut: a key that occurs again
  // replaces the earlier value in its place.
  void StartValues();
  void AddValue(std::string_view key, std::string_view value);
  void EndValues();
  // Collects the values of `section` again, as it was read the first time:
  // a section known to repeat no key takes them as they come, without a
  // search.
  void CollectValues(const Section& section);
  // Hands each key and value of the section to `put`, from the text or the
  // source.
  template <typename Put>
  void ForEachValue(const Section& section, Put put);
  // Adds `section`, read at `line`, or puts it in the place of an earlier
  // one of its name (telling so in `repeated`); its index.
  size_t TakeSection(const Section& section, size_t line, std::vector<RepeatedSection>* repeated);
  // Sizes of the section whose values were just collected.
  void Measure(Section* section) const;

  SectionSource* source_ = nullptr;  // where the sections come from, if not a text
  std::vector<KeyValue> pairs_;      // one section's pairs from the source
  std::vector<Section> sections_;
  registry::NameIndex section_index_;
  std::vector<NodeValue> values_;  // the values of one section
  registry::NameIndex key_index_;  // of values_, once a section outgrows a linear search
  // The keys of the last section without repeated keys. Rows of a table
  // carry the same keys in the same order, which cannot repeat either.
  std::vector<std::string_view> last_keys_;
  bool following_last_ = false;
  bool repeated_key_ = false;
  std::vector<uint32_t> offsets_;
  uint64_t total_ = 0;
};

}  // namespace hivecast

#endif  // BAKE_HIVECAST_INI_REGISTRY_H_
