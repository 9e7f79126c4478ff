#include "directtable/input_tables.h"

#include <algorithm>
#include <string>
#include <vector>

#include "buildlib/table_file_content.h"
#include "directtable/console_output.h"
#include "platform/console.h"

namespace directtable {

void ReadInputs(std::span<const char* const> file_names, InputTables* inputs) {
  for (const char* name : file_names) inputs->emplace_back().Load(name, buildlib::kDirectTableFile);
}

InputsCheck CheckInputs(const InputTables& inputs, std::string_view program) {
  const auto not_loaded = std::find_if(inputs.begin(), inputs.end(),
                                       [](const buildlib::TableFile& input) { return !input.loaded(); });
  if (not_loaded == inputs.end()) return InputsCheck::kAllRead;
  PrintLine("Can't open file: " + not_loaded->file_name());

  std::vector<std::string> missing;
  bool refused = false;
  for (const buildlib::TableFile& input : inputs) {
    refused = refused || input.refused();
    if (input.exists()) continue;
    missing.push_back(input.file_name());
    platform::WriteError(
        buildlib::MissingTableWarning(input.file_name(), "no database is written without it"));
  }
  if (missing.size() == inputs.size()) platform::WriteError(buildlib::NoTablesLine(program, missing));
  return refused ? InputsCheck::kRefused : InputsCheck::kNotAllRead;
}

buildlib::TableFile* FindInput(InputTables& inputs, std::string_view file_name) {
  for (buildlib::TableFile& input : inputs) {
    if (input.file_name() == file_name) return &input;
  }
  return nullptr;
}

}  // namespace directtable
