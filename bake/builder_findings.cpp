/*
 * Turns builder findings to and from JSON and gathers them from a builder's output.
 * ReadBuilderFindings splits a diagnostics file into lines and keeps each one that FindingFromJson
 * accepts. FindingsFromMessages makes findings from plain standard-error lines instead.
 * FindingJson writes the form that FindingFromJson reads back. Take and Put handle the optional
 * text fields: a missing or non-string key leaves the field empty, and an empty field writes no
 * key.
 */
#include "bake/builder_findings.h"

#include <nlohmann/json.hpp>

namespace bake {

namespace {

void Take(const nlohmann::json& json, const char* key, std::string* into) {
  const auto found = json.find(key);
  if (found != json.end() && found->is_string()) *into = found->get<std::string>();
}

void Put(nlohmann::json* json, const char* key, const std::string& value) {
  if (!value.empty()) (*json)[key] = value;
}

}  // namespace

bool FindingFromJson(const nlohmann::json& json, BuilderFinding* finding) {
  if (!json.is_object()) return false;
  std::string severity;
  Take(json, "severity", &severity);
  // Only the two exact words are taken; a missing or other severity refuses the object.
  if (severity != "warning" && severity != "error") return false;
  BuilderFinding read;
  read.severity = severity == "error" ? BuilderFinding::Severity::kError
                                      : BuilderFinding::Severity::kWarning;
  Take(json, "text", &read.text);
  if (read.text.empty()) return false;
  Take(json, "table", &read.table);
  const auto line = json.find("line");
  // A line is kept only as a positive integer within int's range; otherwise it stays 0 (unknown)
  // and the finding is still taken.
  if (line != json.end() && line->is_number_integer() && line->get<long long>() > 0 &&
      line->get<long long>() <= 0x7fffffff) {
    read.line = static_cast<int>(line->get<long long>());
  }
  Take(json, "column", &read.column);
  Take(json, "header", &read.header);
  Take(json, "word", &read.word);
  Take(json, "suggestion", &read.suggestion);
  *finding = std::move(read);
  return true;
}

nlohmann::json FindingJson(const BuilderFinding& finding) {
  nlohmann::json json;
  json["severity"] = finding.is_error() ? "error" : "warning";
  Put(&json, "table", finding.table);
  if (finding.line > 0) json["line"] = finding.line;
  Put(&json, "column", finding.column);
  Put(&json, "header", finding.header);
  Put(&json, "word", finding.word);
  Put(&json, "suggestion", finding.suggestion);
  json["text"] = finding.text;
  return json;
}

std::vector<BuilderFinding> ReadBuilderFindings(std::string_view json_lines) {
  std::vector<BuilderFinding> findings;
  size_t start = 0;
  while (start < json_lines.size()) {
    size_t end = json_lines.find('\n', start);
    // The last line needs no line end; after a final '\n', start equals the size and the loop
    // ends. An empty line parses as discarded and is passed over.
    if (end == std::string_view::npos) end = json_lines.size();
    const std::string_view line = json_lines.substr(start, end - start);
    start = end + 1;
    // Without exceptions: a damaged line is simply not a finding.
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    BuilderFinding finding;
    if (!json.is_discarded() && FindingFromJson(json, &finding)) findings.push_back(std::move(finding));
  }
  return findings;
}

std::vector<BuilderFinding> FindingsFromMessages(std::span<const std::string> lines,
                                                 std::span<const std::string_view> tables) {
  std::vector<BuilderFinding> findings;
  bool after_error = false;
  for (const std::string& line : lines) {
    const bool said_error = line.starts_with("ERROR");
    const bool located_error = line.find(": error: ") != std::string::npos;
    const bool warning = line.find(": warning: ") != std::string::npos;
    // A located error right after an "ERROR" line is that same error and is skipped. after_error
    // comes from the current line alone, so only the very next line is joined: ["ERROR: bad cell",
    // "Perks.txt:3: error: bad cell"] gives one finding.
    const bool same_error = located_error && after_error;
    after_error = said_error;
    if (same_error || (!said_error && !located_error && !warning)) continue;
    BuilderFinding finding;
    // A line is a warning only when it carries no error marker; a line with both markers is an
    // error.
    finding.severity = warning && !said_error && !located_error ? BuilderFinding::Severity::kWarning
                                                                : BuilderFinding::Severity::kError;
    finding.text = line;
    for (std::string_view table : tables) {
      // The table name must be followed directly by ':', so "Perks.txt:14: ..." matches Perks.txt;
      // when several names match, the last one in `tables` wins.
      if (line.starts_with(table) && line.size() > table.size() && line[table.size()] == ':') {
        finding.table = std::string(table);
      }
    }
    findings.push_back(std::move(finding));
  }
  return findings;
}

}  // namespace bake
