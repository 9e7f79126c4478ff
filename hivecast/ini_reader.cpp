#include "hivecast/ini_reader.h"

#include <algorithm>

namespace hivecast {

std::string NoClosingBracket(size_t line_number) {
  return "line " + std::to_string(line_number) + ": the section line has no closing ']'";
}

bool ReadIni(std::string_view text, RegistryWriter* writer, std::vector<RepeatedSection>* repeated,
             std::string* error) {
  // No more values than lines, and their names and data take no more room
  // than the text they come from.
  writer->Reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1, text.size());
  bool in_section = false;
  IniLines lines(text);
  for (IniLine line; lines.Next(&line);) {
    switch (line.kind) {
      case IniLine::Kind::kBrokenSection:
        *error = NoClosingBracket(line.number);
        return false;
      case IniLine::Kind::kSection:
        if (writer->AddSection(line.name)) {
          repeated->push_back(RepeatedSection{line.number, std::string(line.name)});
        }
        in_section = true;
        break;
      case IniLine::Kind::kValue:
        if (in_section) writer->AddText(line.key, line.value);
        break;
      case IniLine::Kind::kOther:
        break;
    }
  }
  return true;
}

}  // namespace hivecast
