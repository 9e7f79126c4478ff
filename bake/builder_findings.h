// What a builder found wrong in its tables, as it hands it to bake: with
// BAKE_DIAGNOSTICS naming a file, every builder appends one JSON object per
// warning or error to it, one line each, in the order it reports them:
//
//   {"severity":"warning","table":"Perks.txt","line":14,"column":"F","header":"Skill",
//    "word":"Meele","suggestion":"melee","text":"Perks.txt:14: warning: column F ..."}
//
// bake counts and locates from these, and never from the builders' text.
#ifndef BAKE_BAKE_BUILDER_FINDINGS_H_
#define BAKE_BAKE_BUILDER_FINDINGS_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace bake {

// The environment variable that names the file.
inline constexpr const char* kDiagnosticsVariable = "BAKE_DIAGNOSTICS";

struct BuilderFinding {
  enum class Severity { kWarning, kError };
  Severity severity = Severity::kWarning;
  std::string table;       // "Perks.txt"; empty when it is not about one table
  int line = 0;            // the file's own line, from 1; 0 when unknown
  std::string column;      // "F"; empty when unknown
  std::string header;      // the column's header name
  std::string word;        // the cell text that was not taken
  std::string suggestion;  // the word meant
  std::string text;        // the message as the builder prints it, without its line end

  bool is_error() const { return severity == Severity::kError; }
  bool operator==(const BuilderFinding&) const = default;
};

// The findings of a diagnostics file's bytes, in their order. A line that is
// not one finding (not JSON, not an object, no known severity, no text) is
// passed over.
std::vector<BuilderFinding> ReadBuilderFindings(std::string_view json_lines);

// The findings of a builder that wrote no diagnostics file (a program of an
// older toolkit): its standard error's warning and error lines, each of the
// builder's tables that a line starts with as its table. An "ERROR:" line
// and the located "error:" line right after it are one finding.
std::vector<BuilderFinding> FindingsFromMessages(std::span<const std::string> lines,
                                                 std::span<const std::string_view> tables);

// A finding as one JSON object, with the keys of the diagnostics file (those
// that are empty or unknown left out), and back; false when `json` is none.
nlohmann::json FindingJson(const BuilderFinding& finding);
bool FindingFromJson(const nlohmann::json& json, BuilderFinding* finding);

}  // namespace bake

#endif  // BAKE_BAKE_BUILDER_FINDINGS_H_
