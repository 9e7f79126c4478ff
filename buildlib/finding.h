// Finding: one warning or error a builder tells the designer, as a record:
// where it is (table, line, column), what was written and what was likely
// meant, and the text printed for it.
//
// Every warning and error of every builder goes through TellFinding, which
// prints its text on standard error exactly as the builder always has and,
// when the environment variable BAKE_DIAGNOSTICS names a file, appends the
// finding to that file as one JSON object on a line of its own:
//
//   {"severity":"warning","table":"Perks.txt","line":14,"column":"F","header":"Skill",
//    "word":"Meele","suggestion":"melee","text":"Perks.txt:14: warning: ..."}
//
// so that a program running the builders (bake) reads their findings as data
// instead of taking their words apart. Keys without a value are left out;
// "text" is the printed text without its line end. Texts are bytes of the
// tables' own code page: every byte from 0x80 on is written as the \u00XX
// escape of its value (so the text reads as Latin-1 and every byte comes
// back), every control byte escaped too, so each object is one line of
// plain ASCII. Without the variable nothing is written anywhere but standard
// error; a file that cannot be opened for appending is passed over silently.
// The file is opened once, at the first finding, and each line is written
// with one append, so a line is never split; the findings come in the order
// their texts are printed.
//
// An "ERROR:" line that a located "<table>:<line>: error:" line follows about
// the same fault is one finding: the error is told with HoldFinding and its
// located line with TellLocatedFinding, and the finding then carries the
// located line's text and place. An error held but never located is written
// as it is when the next finding is told or the run ends (FlushFindings).
#ifndef BAKE_BUILDLIB_FINDING_H_
#define BAKE_BUILDLIB_FINDING_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace buildlib {

enum class Severity : uint8_t { kWarning, kError };

struct Finding {
  // A warning or an error about `table` (none when empty), at `line` (none
  // when 0).
  static Finding Warning(std::string table = {}, int line = 0) {
    return Finding(Severity::kWarning, std::move(table), line);
  }
  static Finding Error(std::string table = {}, int line = 0) {
    return Finding(Severity::kError, std::move(table), line);
  }
  Finding(Severity kind, std::string table_name, int table_line)
      : severity(kind), table(std::move(table_name)), line(table_line) {}

  Severity severity = Severity::kWarning;
  std::string table;       // the table's file name; empty when not about a table
  int line = 0;            // the file's 1-based line; 0 when not known
  std::string column;      // the column's letters ("F"); empty when not known
  std::string header;      // the column's header name; empty when not known
  std::string word;        // the cell text that was not taken
  std::string suggestion;  // the word likely meant
  std::string text;        // as printed, without its line end
};

// The environment variable that names the diagnostics file.
inline constexpr char kDiagnosticsVariable[] = "BAKE_DIAGNOSTICS";

// Prints `printed` on standard error as it is and records `finding` with the
// printed text (its last line end dropped) as its text.
void TellFinding(Finding finding, std::string_view printed);
// Records `finding` for a text the builder printed on standard output.
void RecordFinding(Finding finding, std::string_view printed);
// The same for an error whose located line is told next (TellLocatedFinding).
void HoldFinding(Finding finding, std::string_view printed);
// The located line of an error: one finding with the error held just before
// it, if any.
void TellLocatedFinding(Finding finding, std::string_view printed);
// Records an error held but not located. The frame calls it as a run ends;
// it is also called as the process exits.
void FlushFindings();

// The finding as its JSON object, without a line end.
std::string FindingJson(const Finding& finding);
// `text` as a JSON string, quotes included, in plain ASCII.
std::string JsonString(std::string_view text);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_FINDING_H_
