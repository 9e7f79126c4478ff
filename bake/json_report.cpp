/*
 * Turns a RunReport into the `--json` text as one nlohmann JSON object. JsonReport walks the run,
 * making one entry per builder outcome through BuilderJson and one per cross-table reference
 * through ReferenceJson. A builder's findings start from FindingJson and gain a file and a bare
 * message from MessageOf. Reference lines are split by hand into file, line, message and column
 * letter. The whole object is dumped once at the end.
 */
#include "bake/json_report.h"

#include <cstdlib>
#include <set>

#include <nlohmann/json.hpp>

#include "container/chunk_format.h"

namespace bake {

namespace {

// What a located line says after its place and kind: the message of
// "<file>:<line>: warning: <message>".
std::string MessageOf(const std::string& line) {
  // The markers are tried in this order and the first one found wins, so "a.txt:3: warning: bad
  // cell" gives "bad cell". A line with none of them but starting "ERROR: " loses those seven
  // characters; any other line comes back whole.
  for (const char* kind : {": warning: ", ": error: ", ": note: "}) {
    const size_t at = line.find(kind);
    if (at != std::string::npos) return line.substr(at + std::char_traits<char>::length(kind));
  }
  if (line.starts_with("ERROR: ")) return line.substr(7);
  return line;
}

nlohmann::json BuilderFindingJson(const BuilderOutcome& outcome, const BuilderFinding& finding) {
  nlohmann::json entry = FindingJson(finding);
  // Only a finding tied to a table gets this file, the builder's folder joined to the table name,
  // such as "gearbake/Weapons.txt".
  if (!finding.table.empty()) entry["file"] = std::string(outcome.info->folder) + "/" + finding.table;
  entry["message"] = MessageOf(finding.text);
  return entry;
}

// One of bake's own reference lines, "<file>:<line>: error: column K "Cost": ...",
// with its parts.
nlohmann::json ReferenceJson(const ReferenceFinding& finding) {
  const std::string& line = finding.text;
  const bool error = finding.kind == ReferenceFinding::Kind::kError;
  nlohmann::json entry;
  entry["text"] = line;
  entry["kind"] = error ? "error" : "warning";
  // Only the marker of the finding's own kind splits the line; a line without it keeps just "text"
  // and "kind".
  const size_t kind = line.find(error ? ": error: " : ": warning: ");
  if (kind == std::string::npos) return entry;
  const std::string where = line.substr(0, kind);
  const size_t colon = where.find(':');
  entry["file"] = where.substr(0, colon);
  // With "creaturebake/NPCs.txt:12" before the marker, file is "creaturebake/NPCs.txt" and line is
  // 12. With no colon, file is the whole place and line is 0; a place with no digits after the
  // colon also gives 0 through atoi.
  entry["line"] = colon == std::string::npos ? 0 : std::atoi(where.c_str() + colon + 1);
  const std::string message = MessageOf(line);
  entry["message"] = message;
  if (message.starts_with("column ")) {
    // For "column K "Cost": ..." the column is "K", the text up to the next space. With no later
    // space, end is npos, and substr takes the rest of the message.
    const size_t end = message.find(' ', 7);
    entry["column"] = message.substr(7, end - 7);
  }
  return entry;
}

nlohmann::json BuilderJson(const BuilderOutcome& outcome) {
  nlohmann::json entry;
  entry["builder"] = outcome.info->program;
  entry["status"] = StatusWord(outcome.status);
  entry["seconds"] = outcome.seconds;
  std::string reason = outcome.reason;
  // The aside is appended to the reason with "; " only when both are set, so either one can stand
  // alone.
  if (!outcome.aside.empty()) reason += (reason.empty() ? "" : "; ") + outcome.aside;
  if (!reason.empty()) entry["reason"] = reason;
  nlohmann::json warnings = nlohmann::json::array();
  nlohmann::json errors = nlohmann::json::array();
  // The texts of the findings are kept so that a message identical to a warning or error is not
  // listed a second time under "messages".
  std::set<std::string> finding_texts;
  for (const BuilderFinding& finding : outcome.findings) {
    (finding.is_error() ? errors : warnings).push_back(BuilderFindingJson(outcome, finding));
    finding_texts.insert(finding.text);
  }
  // The builder's other lines (progress it gave on standard error, the line
  // that names the folder when none of its tables is there).
  nlohmann::json messages = nlohmann::json::array();
  for (const std::string& message : outcome.messages) {
    if (finding_texts.count(message) == 0) messages.push_back(message);
  }
  entry["warnings"] = warnings;
  entry["errors"] = errors;
  entry["messages"] = messages;
  entry["missing_tables"] = outcome.missing;
  entry["empty_tables"] = outcome.empty;
  if (outcome.has_database) {
    // share_of_limit is the size divided by container::kLargestTopLevelChunk. A database exactly
    // at that limit shows 1.0.
    entry["database"] = {
        {"file", outcome.info->database},
        {"size", outcome.database_size},
        {"share_of_limit", static_cast<double>(outcome.database_size) / container::kLargestTopLevelChunk}};
  }
  return entry;
}

}  // namespace

std::string JsonReport(const RunReport& run) {
  nlohmann::json report;
  report["command"] = run.check ? "check" : "build";
  report["data"] = run.data;
  // A check writes nothing, so its report has no "out".
  if (!run.check) report["out"] = run.out;
  nlohmann::json builders = nlohmann::json::array();
  for (const BuilderOutcome* outcome : run.builders) builders.push_back(BuilderJson(*outcome));
  report["builders"] = builders;
  nlohmann::json references = nlohmann::json::array();
  for (const ReferenceFinding& finding : run.references) {
    references.push_back(ReferenceJson(finding));
  }
  report["references"] = references;
  report["seconds"] = run.seconds;
  report["exit_status"] = run.exit_status;
  // The dump uses two-space indentation and leaves non-ASCII unescaped. Invalid UTF-8 in a table
  // name or message is replaced by the replacement character, so the dump does not throw on it.
  return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace bake
