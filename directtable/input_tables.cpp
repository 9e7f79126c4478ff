#include "directtable/input_tables.h"

#include <string>

#include "directtable/console_output.h"

namespace directtable {

void ReadInputs(std::span<const char* const> file_names, InputTables* inputs) {
  for (const char* name : file_names) inputs->emplace_back().Load(name, buildlib::kDirectTableFile);
}

bool CheckInputs(const InputTables& inputs) {
  for (const buildlib::TableFile& input : inputs) {
    if (!input.loaded()) {
      PrintLine("Can't open file: " + input.file_name());
      return false;
    }
  }
  return true;
}

buildlib::TableFile* FindInput(InputTables& inputs, std::string_view file_name) {
  for (buildlib::TableFile& input : inputs) {
    if (input.file_name() == file_name) return &input;
  }
  return nullptr;
}

}  // namespace directtable
