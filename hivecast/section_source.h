// SectionSource: the sections of an INI text handed to the converter as they
// are, without the text.
//
// A builder has a table's rows in hand as views into the loaded table: writing
// them out as an INI text only for the converter to cut that text up again
// took a third of a table's conversion, and the text's memory. A source
// stands for exactly one text, the one WriteIniText (hivecast/ini_conversion.h)
// writes of it: every section after an empty line, as "[" + Name(i) + "]",
// followed by one "key=value" line for each pair of Values(i), in order. The
// converter reads the pairs as the lines of that text would read (see
// hivecast/ini_reader.h): one carriage return at the end of a value is
// dropped, and a repeated key or section replaces the earlier one.
//
// A source whose keys would not read back as written (KeyReadsAsWritten) says
// so, and is converted through its text.
#ifndef BAKE_HIVECAST_SECTION_SOURCE_H_
#define BAKE_HIVECAST_SECTION_SOURCE_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace hivecast {

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

class SectionSource {
 public:
  SectionSource() = default;
  virtual ~SectionSource() = default;
  SectionSource(const SectionSource&) = delete;
  SectionSource& operator=(const SectionSource&) = delete;

  virtual size_t size() const = 0;
  // A section's name; it holds no line feed.
  virtual std::string_view Name(size_t section) const = 0;
  // Replaces `*values` with the pairs of the section, no value holding a
  // line feed. The values stay valid until the next call; the keys as long
  // as the source (the converter compares a section's keys with those of
  // sections before it).
  virtual void Values(size_t section, std::vector<KeyValue>* values) = 0;
  // Whether every key of every section reads back as written.
  virtual bool KeysReadAsWritten() const = 0;
  // Whether no section holds a key twice (ASCII letters without case, as
  // the registry matches keys): its values are then taken as they come,
  // without a search for an earlier one to replace.
  virtual bool KeysAreDistinct() const { return false; }
};

// A value as its line reads: the carriage return of a CR LF line break is
// not part of it.
inline std::string_view ValueAsRead(std::string_view value) {
  if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
  return value;
}

// Whether no two of `keys` are the same name, ASCII letters without case.
bool KeysAreDistinct(const std::vector<std::string_view>& keys);

// Whether the line "key=value" reads back as that key and value, whatever
// the value: the key neither opens a section ('[') nor holds '=' or a line
// feed.
inline bool KeyReadsAsWritten(std::string_view key) {
  return (key.empty() || key.front() != '[') && key.find_first_of("=\n") == std::string_view::npos;
}

}  // namespace hivecast

#endif  // BAKE_HIVECAST_SECTION_SOURCE_H_
