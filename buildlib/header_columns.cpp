/*
 * Checks a table's header against the registry keys its builder reads, finds whether any named row
 * follows it, and words the error for a header that names none of them. Names and keys are both
 * folded with ToLowerAscii before comparing, so letter case never decides a match. The error text
 * names its cause: quoted header cells when any header name holds a quotation mark, otherwise up
 * to three of the expected keys.
 */
#include "buildlib/header_columns.h"

#include <algorithm>

#include "buildlib/game_vocabulary.h"

namespace buildlib {

namespace {

// Columns named in the error when the header's cells are not quoted.
constexpr size_t kExpectedNamed = 3;

constexpr std::string_view kBlank = " \t\r\v\f";

}  // namespace

bool HeaderNamesAColumn(const TableHeader& header, std::span<const std::string> keys) {
  if (keys.empty()) return true;
  // The columns after column_names share the last name looked at.
  const size_t names = header.column_names.size() + (header.more_columns > 0 ? 1 : 0);
  for (size_t i = 0; i < names; ++i) {
    const std::string& name = header.ColumnName(i);
    // An unnamed column cannot match any key, so it is passed over.
    if (name.empty()) continue;
    const std::string folded = ToLowerAscii(name);
    if (std::any_of(keys.begin(), keys.end(),
                    [&](const std::string& key) { return ToLowerAscii(key) == folded; })) {
      return true;
    }
  }
  return false;
}

bool HasNamedRow(std::string_view rest) {
  for (size_t pos = 0; pos < rest.size();) {
    // A text without a final line end still has its last line read up to the end.
    const size_t end = std::min(rest.find('\n', pos), rest.size());
    const std::string_view line = rest.substr(pos, end - pos);
    // The converter's table ends at the first empty line.
    if (line.empty()) return false;
    const std::string_view first = line.substr(0, line.find('\t'));
    // A row is named when its first tab-delimited cell holds a byte other than these blanks; a
    // line of spaces before its first tab is not a named row.
    if (first.find_first_not_of(kBlank) != std::string_view::npos) return true;
    pos = end + 1;
  }
  return false;
}

std::string NoColumnNamedText(const TableHeader& header, std::span<const std::string> keys) {
  std::string text = "the header names none of the table's columns";
  const bool quoted = std::any_of(header.column_names.begin(), header.column_names.end(),
                                  [](const std::string& name) { return name.find('"') != std::string::npos; }) ||
                      (header.more_columns > 0 && header.more_columns_name.find('"') != std::string::npos);
  // Quoted cells are the likelier cause, so they are named instead of listing keys.
  if (quoted) return text + " (its cells are in quotation marks: run tabscrub on it, or bake with --scrub)";
  text += " (it is read by columns such as ";
  const size_t named = std::min(keys.size(), kExpectedNamed);
  for (size_t i = 0; i < named; ++i) {
    // Three keys "a", "b", "c" give "a", "b" and "c"; two give "a" and "b"; one gives just "a".
    if (i > 0) text += i + 1 == named ? " and " : ", ";
    text += "\"" + keys[i] + "\"";
  }
  return text + "; is it the right table?)";
}

}  // namespace buildlib
