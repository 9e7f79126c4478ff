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
  programs.clear();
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
      // A state without its findings is of an older bake: its builders run again.
      for (const nlohmann::json& finding : entry.at("findings")) {
        BuilderFinding read;
        if (FindingFromJson(finding, &read)) state.findings.push_back(std::move(read));
      }
      builders[name] = std::move(state);
    }
    const auto found_programs = json.find("programs");
    if (found_programs != json.end() && found_programs->is_object()) {
      for (const auto& [path, entry] : found_programs->items()) {
        programs[path] = ProgramStamp{entry.at("size").get<uint64_t>(),
                                      entry.at("time").get<int64_t>(),
                                      entry.at("hash").get<std::string>()};
      }
    }
  } catch (const nlohmann::json::exception&) {
    builders.clear();  // a damaged state: everything is built again
    programs.clear();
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
                     {"missing", state.missing},
                     {"findings", nlohmann::json::array()}};
    for (const BuilderFinding& finding : state.findings) {
      entries[name]["findings"].push_back(FindingJson(finding));
    }
  }
  json["builders"] = std::move(entries);
  nlohmann::json stamps = nlohmann::json::object();
  for (const auto& [path, stamp] : programs) {
    stamps[path] = {{"size", stamp.size}, {"time", stamp.time}, {"hash", stamp.hash}};
  }
  json["programs"] = std::move(stamps);
  const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  platform::OutputFile file;
  return file.Create(path) && file.Write(text.data(), text.size()) && file.Commit();
}

}  // namespace bake
