#include "hivecast/ini_registry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "hivecast/ini_reader.h"
#include "hivecast/key_search.h"

namespace hivecast {

void IniRegistry::StartValues() {
  values_.clear();
  key_index_.Clear();
  following_last_ = true;
  repeated_key_ = false;
}

void IniRegistry::AddValue(std::string_view key, std::string_view value) {
  const size_t i = values_.size();
  if (following_last_) {
    // A key in the place it had in the last section cannot repeat one
    // before it, which were all in their places too.
    if (i < last_keys_.size() && SameBytes(last_keys_[i], key)) {
      values_.push_back(NodeValue{key, value, registry::kText, true, value.size(), 0});
      return;
    }
    following_last_ = false;
  }
  const uint32_t existing =
      FindKey(key, i, [this](uint32_t k) { return values_[k].name; }, &key_index_);
  const NodeValue node{key, value, registry::kText, true, value.size(), 0};
  if (existing == registry::NameIndex::kAbsent) {
    values_.push_back(node);
  } else {
    values_[existing] = node;
    repeated_key_ = true;
  }
}

void IniRegistry::EndValues() {
  if (repeated_key_) return;
  if (following_last_ && values_.size() == last_keys_.size()) return;
  last_keys_.resize(values_.size());
  for (size_t k = 0; k < values_.size(); ++k) last_keys_[k] = values_[k].name;
}

template <typename Put>
void IniRegistry::ForEachValue(const Section& section, Put put) {
  if (source_ != nullptr) {
    source_->Values(section.source_index, &pairs_);
    for (const KeyValue& pair : pairs_) put(pair.key, ValueAsRead(pair.value));
    return;
  }
  IniLines lines(section.body);
  for (IniLine line; lines.Next(&line);) {
    if (line.kind == IniLine::Kind::kValue) put(line.key, line.value);
  }
}

void IniRegistry::CollectValues(const Section& section) {
  if (section.unique_keys) {
    values_.clear();
    ForEachValue(section, [this](std::string_view key, std::string_view value) {
      values_.push_back(NodeValue{key, value, registry::kText, true, value.size(), 0});
    });
    return;
  }
  StartValues();
  ForEachValue(section, [this](std::string_view key, std::string_view value) { AddValue(key, value); });
  EndValues();
}

void IniRegistry::Measure(Section* section) const {
  size_t longest = 0;
  for (const NodeValue& value : values_) {
    longest = std::max({longest, value.name.size(), value.data.size()});
  }
  section->over_limit = section->name.size() > registry::kMaxCount ||
                        values_.size() > registry::kMaxCount || longest > registry::kMaxCount;
  section->node_size = SectionNodeSize(section->name, values_);
}

bool IniRegistry::Read(std::string_view text, std::vector<RepeatedSection>* repeated,
                       std::string* error) {
  source_ = nullptr;
  sections_.clear();
  section_index_.Clear();
  // Room for every section line at once: a table's rows are tens of
  // thousands of sections, and growing their store step by step would touch
  // twice its size in fresh memory.
  size_t section_lines = 0;
  const char* const end = text.data() + text.size();
  for (const char* at = text.data(); at != end; ++at) {
    at = static_cast<const char*>(std::memchr(at, '[', static_cast<size_t>(end - at)));
    if (at == nullptr) break;
    if (at == text.data() || at[-1] == '\n') ++section_lines;
  }
  sections_.reserve(section_lines);
  section_index_.Reserve(section_lines);
  constexpr size_t kNone = SIZE_MAX;
  size_t current = kNone;  // the section taking values
  // Ends the current section's body where the next line starts.
  auto end_section = [&](size_t at) {
    if (current == kNone) return;
    Section& section = sections_[current];
    const char* begin = section.body.data();
    section.body = std::string_view(begin, static_cast<size_t>(text.data() + at - begin));
    EndValues();
    section.unique_keys = !repeated_key_;
    Measure(&section);
  };
  IniLines lines(text);
  size_t line_start = 0;
  for (IniLine line; lines.Next(&line); line_start = lines.at()) {
    switch (line.kind) {
      case IniLine::Kind::kBrokenSection:
        *error = NoClosingBracket(line.number);
        return false;
      case IniLine::Kind::kSection:
        end_section(line_start);
        current = TakeSection(Section{line.name, text.substr(lines.at(), 0)}, line.number, repeated);
        StartValues();
        break;
      case IniLine::Kind::kValue:
        if (current != kNone) AddValue(line.key, line.value);
        break;
      case IniLine::Kind::kOther:
        break;
    }
  }
  end_section(text.size());
  return true;
}

void IniRegistry::Read(SectionSource& source, std::vector<RepeatedSection>* repeated) {
  source_ = &source;
  sections_.clear();
  section_index_.Clear();
  const size_t count = source.size();
  sections_.reserve(count);
  section_index_.Reserve(count);
  const bool distinct = source.KeysAreDistinct();
  // The line of each section line in the source's text: every section
  // follows an empty line, and each pair is a line of its own.
  size_t line = 2;
  for (size_t i = 0; i < count; ++i) {
    Section& section = sections_[TakeSection(Section{source.Name(i), {}, i}, line, repeated)];
    // Keys that cannot repeat are taken as they come; otherwise the reading
    // finds out whether they do.
    section.unique_keys = distinct;
    CollectValues(section);
    if (!distinct) section.unique_keys = !repeated_key_;
    Measure(&section);
    line += pairs_.size() + 2;
  }
}

size_t IniRegistry::TakeSection(const Section& section, size_t line, std::vector<RepeatedSection>* repeated) {
  const uint32_t number = static_cast<uint32_t>(sections_.size());
  const uint32_t earlier =
      section_index_.FindOrAdd(section.name, number, [this](uint32_t s) { return sections_[s].name; });
  if (earlier == registry::NameIndex::kAbsent) {
    sections_.push_back(section);
    return number;
  }
  // The later section replaces the earlier one wholly, in its place.
  sections_[earlier] = section;
  repeated->push_back(RepeatedSection{line, std::string(section.name)});
  return earlier;
}

bool IniRegistry::Place(std::string* error) {
  if (!CheckSectionCount(sections_.size(), error)) return false;
  for (const Section& section : sections_) {
    if (!section.over_limit) continue;
    CollectValues(section);
    if (!CheckSectionLimits(section.name, values_, error)) return false;
  }
  return PlaceSectionNodes(
      sections_.size(), [this](size_t s) { return sections_[s].node_size; }, &offsets_, &total_,
      error);
}

void IniRegistry::Write(RegistrySink* sink) {
  RegistryNodeWriter writer(sink);
  writer.WriteHeader(
      sections_.size(), [this](uint32_t s) { return sections_[s].name; }, offsets_);
  for (const Section& section : sections_) {
    // The first reading found out whether its keys repeat.
    CollectValues(section);
    writer.WriteSection(section.name, values_);
  }
}

}  // namespace hivecast
