#include "buildlib/finding.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "platform/console.h"
#include "platform/system_file.h"

namespace buildlib {

namespace {

// How a finding comes.
enum class Coming : uint8_t {
  kTold,        // printed on standard error here
  kHeld,        // printed here; its located line is to follow
  kLocated,     // printed here; the located line of the error held, if any
  kPrintedOut,  // printed on standard output by the caller
};

// The run's findings: printed and recorded under one lock, so the file
// holds them in the order standard error shows them.
class FindingLog {
 public:
  ~FindingLog() { Flush(); }

  void Take(Finding finding, std::string_view printed, Coming coming) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (coming != Coming::kPrintedOut) platform::WriteError(printed);
    finding.text = WithoutLineEnd(printed);
    // The located line of the held error is that error, told where it is.
    if (coming == Coming::kLocated) holding_ = false;
    WriteHeld();
    if (coming == Coming::kHeld) {
      held_ = std::move(finding);
      holding_ = true;
      return;
    }
    Write(finding);
  }

  void Flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    WriteHeld();
  }

 private:
  static std::string WithoutLineEnd(std::string_view printed) {
    if (printed.ends_with('\n')) printed.remove_suffix(1);
    return std::string(printed);
  }

  void WriteHeld() {
    if (!holding_) return;
    Write(held_);
    holding_ = false;
  }

  void Write(const Finding& finding) {
    if (!opened_) {
      opened_ = true;
      const char* path = std::getenv(kDiagnosticsVariable);
      // A file that cannot be opened leaves the run as it is without one.
      if (path != nullptr && *path != '\0' && file_.OpenForAppending(path) != 0) file_.Close();
    }
    if (!file_.is_open()) return;
    const std::string line = FindingJson(finding) + "\n";
    file_.WriteAll(line.data(), line.size());
  }

  std::mutex mutex_;
  Finding held_ = Finding::Error();  // the error held, while holding_
  bool holding_ = false;
  bool opened_ = false;
  platform::SystemFile file_;
};

FindingLog& Log() {
  static FindingLog log;
  return log;
}

void AddKey(std::string* json, const char* key, std::string_view value) {
  if (value.empty()) return;
  *json += ",\"";
  *json += key;
  *json += "\":";
  *json += JsonString(value);
}

}  // namespace

void TellFinding(Finding finding, std::string_view printed) {
  Log().Take(std::move(finding), printed, Coming::kTold);
}

void RecordFinding(Finding finding, std::string_view printed) {
  Log().Take(std::move(finding), printed, Coming::kPrintedOut);
}

void HoldFinding(Finding finding, std::string_view printed) {
  Log().Take(std::move(finding), printed, Coming::kHeld);
}

void TellLocatedFinding(Finding finding, std::string_view printed) {
  Log().Take(std::move(finding), printed, Coming::kLocated);
}

void FlushFindings() { Log().Flush(); }

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  json.reserve(text.size() + 2);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        json += "\\\"";
        continue;
      case '\\':
        json += "\\\\";
        continue;
      case '\n':
        json += "\\n";
        continue;
      case '\r':
        json += "\\r";
        continue;
      case '\t':
        json += "\\t";
        continue;
      default:
        break;
    }
    // Control bytes, DEL and the code page's own bytes as \u00XX: the byte's
    // value read as Latin-1.
    if (byte < 0x20 || byte >= 0x7F) {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 0xF];
    } else {
      json += c;
    }
  }
  json += '"';
  return json;
}

std::string FindingJson(const Finding& finding) {
  std::string json = "{\"severity\":";
  json += finding.severity == Severity::kError ? "\"error\"" : "\"warning\"";
  AddKey(&json, "table", finding.table);
  if (finding.line > 0) json += ",\"line\":" + std::to_string(finding.line);
  AddKey(&json, "column", finding.column);
  AddKey(&json, "header", finding.header);
  AddKey(&json, "word", finding.word);
  AddKey(&json, "suggestion", finding.suggestion);
  json += ",\"text\":" + JsonString(finding.text);
  json += '}';
  return json;
}

}  // namespace buildlib
