/*
 * Loads each named direct table, then checks that every one was read before any database is built.
 * CheckInputs prints one "Can't open file" line for the first unread table, then warns table by
 * table. Missing tables get the missing-table warning, and tables that are present but unread get
 * a reason unless they were refused. FindInput and OpenSecondReader let a builder hand a loaded
 * table's text to another reader.
 */
#include "directtable/input_tables.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "buildlib/finding.h"
#include "buildlib/message_sink.h"
#include "buildlib/table_file_content.h"
#include "platform/system_file.h"

namespace directtable {
namespace {

std::string UnreadableTableWarning(const buildlib::TableFile& input) {
  std::error_code size_error;
  // Any filesystem error counts as not empty, so an unreadable file reports its open error rather
  // than "the table is empty".
  const bool empty = std::filesystem::is_regular_file(input.file_name(), size_error) &&
                     std::filesystem::file_size(input.file_name(), size_error) == 0 && !size_error;
  const std::string why =
      empty ? "the table is empty" : "can't read the table: " + platform::ErrorText(input.error());
  return input.file_name() + ": warning: " + why + "; no database is written without it\n";
}

}  // namespace

void ReadInputs(buildlib::MessageSink& sink, std::span<const char* const> file_names, InputTables* inputs) {
  // One TableFile per name, in the given order; loading goes on past failures so CheckInputs can
  // report every table.
  for (const char* name : file_names) inputs->emplace_back().Load(sink, name, buildlib::kDirectTableFile);
}

InputsCheck CheckInputs(buildlib::MessageSink& sink, const InputTables& inputs, std::string_view program) {
  const auto not_loaded = std::find_if(inputs.begin(), inputs.end(),
                                       [](const buildlib::TableFile& input) { return !input.loaded(); });
  // When every table loaded, nothing is printed.
  if (not_loaded == inputs.end()) return InputsCheck::kAllRead;
  // A line of its own, shown at once.
  sink.Out("Can't open file: " + not_loaded->file_name() + "\n");
  sink.FlushOut();

  std::vector<std::string> missing;
  bool refused = false;
  for (const buildlib::TableFile& input : inputs) {
    // One refused table anywhere makes the whole result kRefused.
    refused = refused || input.refused();
    if (input.exists()) {
      // There but not taken: say why, or the run would end with only the
      // family's "Can't open file" on standard output.
      if (!input.loaded() && !input.refused()) {
        sink.Tell(buildlib::Finding::Warning(input.file_name()), UnreadableTableWarning(input));
      }
      continue;
    }
    missing.push_back(input.file_name());
    sink.Tell(buildlib::Finding::Warning(input.file_name()),
              buildlib::MissingTableWarning(input.file_name(), "no database is written without it"));
  }
  // The error line goes out only when every table is missing; with two of three missing there are
  // only warnings.
  if (missing.size() == inputs.size()) sink.Err(buildlib::NoTablesLine(program, missing));
  return refused ? InputsCheck::kRefused : InputsCheck::kNotAllRead;
}

buildlib::TableFile* FindInput(InputTables& inputs, std::string_view file_name) {
  for (buildlib::TableFile& input : inputs) {
    if (input.file_name() == file_name) return &input;
  }
  return nullptr;
}

void OpenSecondReader(InputTables& inputs, std::string_view file_name, buildlib::TableFile* reader) {
  buildlib::TableFile* input = FindInput(inputs, file_name);
  assert(input != nullptr && "every table of the build order is read");
  // The input is rewound before its rest() is handed over, so the second reader's view depends on
  // this order.
  input->Rewind();
  reader->Take(input->file_name(), input->rest(), buildlib::kDirectTableFile);
}

}  // namespace directtable
