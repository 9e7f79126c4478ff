/*
 * Turns builder outcomes into terminal text. StatusLine pads the program, status word and time
 * into columns, then joins the database size, reason, counts and aside with "; ", leaving out any
 * that are empty. BuilderLines puts the indented messages and the table notes under that line.
 * Totals sums outcomes one Add at a time, and TotalsText renders the sums. Error and warning
 * counts are worked out from the findings each time they are asked for.
 */
#include "bake/builder_report.h"

#include <cstdio>

#include "container/chunk_format.h"

namespace bake {

namespace {

// "1,234,567"
std::string WithThousands(unsigned long long n) {
  std::string digits = std::to_string(n);
  // A comma goes in every three digits from the right: "1234567" gets one at 4, giving "1234,567",
  // then one at 1, giving "1,234,567". Numbers of three digits or fewer get none.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// `text` padded with spaces to `width` on the right (or on the left).
std::string Padded(std::string text, size_t width, bool right_aligned = false) {
  // Text that is already as wide as the column, or wider, is kept whole and pushes the rest of the
  // line right.
  if (text.size() < width) text.insert(right_aligned ? 0 : text.size(), width - text.size(), ' ');
  return text;
}

void Append(std::string* parts, const std::string& part) {
  // Empty parts are skipped, so no stray "; " appears.
  if (part.empty()) return;
  if (!parts->empty()) *parts += "; ";
  *parts += part;
}

}  // namespace

const char* StatusWord(Status status) {
  switch (status) {
    case Status::kWritten:
      return "written";
    case Status::kUnchanged:
      return "unchanged";
    case Status::kFailed:
      return "failed";
    case Status::kSkipped:
      return "skipped";
  }
  // Reached only by a value that is none of the four enumerators.
  return "";
}

std::string SecondsText(double seconds) { return Fixed(seconds, 2) + " s"; }

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string CountsText(int errors, int warnings) {
  std::string text;
  if (errors > 0) text = Plural(errors, "error", "errors");
  // A zero count is left out: 0 errors and 2 warnings give "2 warnings".
  if (warnings > 0) text += (text.empty() ? "" : ", ") + Plural(warnings, "warning", "warnings");
  return text;
}

int BuilderOutcome::warnings() const {
  int count = 0;
  // Each finding counts as either an error or a warning, so errors() plus warnings() is the number
  // of findings.
  for (const BuilderFinding& finding : findings) count += !finding.is_error();
  return count;
}

int BuilderOutcome::errors() const {
  int count = 0;
  for (const BuilderFinding& finding : findings) count += finding.is_error();
  return count;
}

std::string StatusLine(const BuilderOutcome& outcome) {
  // Columns of 13 and 9 characters, then the time right-aligned in 8; a builder that did not run
  // shows "-".
  std::string line = Padded(std::string(outcome.info->program), 13) +
                     Padded(StatusWord(outcome.status), 9) + " " +
                     Padded(outcome.ran ? SecondsText(outcome.seconds) : "-", 8, true) + "  ";
  std::string parts;
  if (outcome.has_database) {
    // With a limit of 10,000,000 bytes, a 1,903-byte database is 0.019 percent, printed as "0.02".
    Append(&parts, std::string(outcome.info->database) + " " +
                       WithThousands(outcome.database_size) + " bytes (" +
                       Fixed(100.0 * static_cast<double>(outcome.database_size) /
                                 container::kLargestTopLevelChunk,
                             2) +
                       "% of the " + WithThousands(container::kLargestTopLevelChunk) +
                       "-byte limit)");
  }
  Append(&parts, outcome.reason);
  Append(&parts, CountsText(outcome.errors(), outcome.warnings()));
  Append(&parts, outcome.aside);
  return line + parts + "\n";
}

std::vector<std::string> TableNotes(const BuilderOutcome& outcome, const char* missing_kind) {
  std::vector<std::string> notes;
  const std::string outcome_text(outcome.info->without_table);
  // A null kind iterates an empty vector, so missing tables give no notes while empty tables still
  // do.
  for (const std::string& missing : missing_kind != nullptr ? outcome.missing
                                                             : std::vector<std::string>()) {
    notes.push_back(missing + ": " + missing_kind + ": the table is missing; " + outcome_text);
  }
  for (const std::string& empty : outcome.empty) {
    notes.push_back(empty + ": warning: the table is empty (0 bytes); " + outcome_text);
  }
  return notes;
}

std::string BuilderLines(const BuilderOutcome& outcome) {
  std::string text = StatusLine(outcome);
  for (const std::string& message : outcome.messages) text += "    " + message + "\n";
  for (const std::string& note : TableNotes(outcome, "note")) text += "    " + note + "\n";
  return text;
}

void Totals::Add(const BuilderOutcome& outcome) {
  // Each outcome adds one to exactly one of the four status counts.
  written += outcome.status == Status::kWritten;
  unchanged += outcome.status == Status::kUnchanged;
  failed += outcome.status == Status::kFailed;
  skipped += outcome.status == Status::kSkipped;
  errors += outcome.errors();
  warnings += outcome.warnings();
  missing += static_cast<int>(outcome.missing.size());
  empty += static_cast<int>(outcome.empty.size());
}

std::string TotalsText(const Totals& totals) {
  std::string text = std::to_string(totals.written) + " written, " +
                     std::to_string(totals.unchanged) + " unchanged, " +
                     std::to_string(totals.failed) + " failed, " + std::to_string(totals.skipped) +
                     " skipped; ";
  // Errors appear only when there are some, but warnings always do, even as "0 warnings".
  if (totals.errors > 0) text += Plural(totals.errors, "error", "errors") + ", ";
  text += Plural(totals.warnings, "warning", "warnings");
  if (totals.missing > 0) text += ", " + Plural(totals.missing, "missing table", "missing tables");
  if (totals.empty > 0) text += ", " + Plural(totals.empty, "empty table", "empty tables");
  return text;
}

}  // namespace bake
