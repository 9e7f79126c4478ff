#include "bake/build_state.h"

#include <nlohmann/json.hpp>

#include "platform/output_file.h"
#include "platform/whole_file.h"

namespace bake {

namespace {
constexpr int kFormat = 1;
}  // namespace

void BuildState::Load(const std::string& path) {
  builders.clear();
  std::string text;
  int error = 0;
  if (!platform::ReadWholeFile(path, &text, &error)) return;
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || json.value("format", 0) != kFormat) return;
  const auto found = json.find("builders");
  if (found == json.end() || !found->is_object()) return;
  try {
    for (const auto& [name, entry] : found->items()) {
      BuilderState state;
      state.inputs = entry.at("inputs").get<std::string>();
      state.database_hash = entry.at("database_hash").get<std::string>();
      state.database_size = entry.at("database_size").get<uint64_t>();
      state.messages = entry.at("messages").get<std::vector<std::string>>();
      state.missing = entry.at("missing").get<std::vector<std::string>>();
      builders[name] = std::move(state);
    }
  } catch (const nlohmann::json::exception&) {
    builders.clear();  // a damaged state: everything is built again
  }
}

bool BuildState::Save(const std::string& path) const {
  nlohmann::json json;
  json["format"] = kFormat;
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [name, state] : builders) {
    entries[name] = {{"inputs", state.inputs},
                     {"database_hash", state.database_hash},
                     {"database_size", state.database_size},
                     {"messages", state.messages},
                     {"missing", state.missing}};
  }
  json["builders"] = std::move(entries);
  const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  platform::OutputFile file;
  return file.Create(path) && file.Write(text.data(), text.size()) && file.Commit();
}

}  // namespace bake
