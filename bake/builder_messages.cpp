// Putting a builder's messages back into the user's terms (builder_messages.h).
#include "bake/builder_messages.h"

#include <cctype>
#include <filesystem>
#include <string_view>

#include "bake/builder_findings.h"
#include "bake/builder_job.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

namespace bake {

namespace {

// How many of its last lines a builder that failed silently is shown with.
constexpr size_t kLastWords = 4;

// Splits on line feeds and drops a trailing carriage return from each line, so CRLF output reads
// the same. A final line feed adds no empty line, because the loop stops once start passes the
// end: "a\r\nb\n" gives "a", "b", while "a\n\nb" keeps its inner empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  // Each search resumes past the text just inserted, so a `to` that contains `from` is not
  // replaced again and the loop ends.
  for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size())) {
    text->replace(at, from.size(), to);
  }
}

bool IsRunSummary(const std::string& line) {
  // "3 warnings in 2 tables", the builders' own count: bake counts itself.
  if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) return false;
  return line.find(" in ") != std::string::npos &&
         (line.ends_with(" table") || line.ends_with(" tables")) &&
         line.find(" warning") != std::string::npos;
}

}  // namespace

ShownPaths::ShownPaths(const BuilderInfo& info, const std::string& tables_dir,
                       const std::string& shown_tables, const std::string& out_dir,
                       const std::string& shown_out)
    : info_(info) {
  // A builder names its folder as the system gives it, links resolved.
  std::error_code error;
  // On failure this yields an empty path, which the loop below skips.
  const std::string real_tables = std::filesystem::weakly_canonical(tables_dir, error).string();
  // Both spellings are replaced, as given and with links resolved. The folder followed by a
  // separator goes first and becomes nothing, so ".../tables/Perks.txt" is left as a bare
  // "Perks.txt" for the per-table step; only the bare folder becomes shown_tables.
  for (const std::string& tables : {tables_dir, real_tables}) {
    if (tables.empty()) continue;
    replacements_.emplace_back(platform::WithDirectorySeparator(tables), "");
    replacements_.emplace_back(tables, shown_tables);
  }
  replacements_.emplace_back(out_dir, shown_out);
}

std::string ShownPaths::operator()(std::string line) const {
  for (const auto& [from, to] : replacements_) ReplaceAll(&line, from, to);
  // A line that begins "Perks.txt:" gets the table as the user knows it ("talentbake/Perks.txt:3:
  // ..."), and a quoted name anywhere in the line is replaced the same way.
  for (std::string_view table : info_.tables) {
    const std::string name(table);
    if (line.starts_with(name + ":")) line = ShownTable(info_, table) + line.substr(name.size());
    ReplaceAll(&line, "\"" + name + "\"", "\"" + ShownTable(info_, table) + "\"");
  }
  return line;
}

void TakeMessages(BuilderOutcome* outcome, const std::string& err,
                  const std::string& diagnostics_path, const ShownPaths& shown) {
  std::vector<std::string> lines;
  for (std::string& line : Lines(err)) {
    // Empty lines and the builder's own summary are dropped before either the findings or the
    // messages are made from them.
    if (!line.empty() && !IsRunSummary(line)) lines.push_back(std::move(line));
  }
  std::string diagnostics;
  int error = 0;
  // When the diagnostics file cannot be read, the findings are parsed from the standard error
  // lines instead.
  if (platform::ReadSharedFile(diagnostics_path, &diagnostics, &error)) {
    outcome->findings = ReadBuilderFindings(diagnostics);
  } else {
    outcome->findings = FindingsFromMessages(lines, outcome->info->tables);
  }
  // Texts are mapped only after parsing, so the parsers see the builder's own names.
  for (BuilderFinding& finding : outcome->findings) finding.text = shown(std::move(finding.text));
  outcome->messages.clear();
  for (std::string& line : lines) outcome->messages.push_back(shown(std::move(line)));
}

std::vector<std::string> LastWords(const std::string& out) {
  const std::vector<std::string> said = Lines(out);
  std::vector<std::string> words;
  for (size_t i = said.size() > kLastWords ? said.size() - kLastWords : 0; i < said.size(); ++i) {
    if (!said[i].empty()) words.push_back(said[i]);
  }
  return words;
}

}  // namespace bake
