/*
 * Reads and writes the build state as one JSON object: a "format" number, a "builders" object
 * keyed by name and a "programs" object keyed by path. Load refuses the file by its size before
 * reading it, then checks the format and every field's type before it takes any value. On any
 * mismatch, Load leaves both maps empty, so every builder runs. Save writes every field back, so
 * the next Load's checks pass. IsText, IsCount and IsTexts each look up a key and test its JSON
 * type, so that the get calls made later cannot throw.
 */
#include "bake/build_state.h"

#include <nlohmann/json.hpp>

#include "platform/file_stamp.h"
#include "platform/output_file.h"
#include "platform/system_file.h"
#include "platform/whole_file.h"

namespace bake {

namespace {

// 2: fingerprints by XXH3-128 (1 had a 64-bit hash that missed some changes).
constexpr int kFormat = 2;

// Eight builders' entries with thousands of warnings each stay far below
// this; a larger file is no state of ours, and is not read whole on every run.
constexpr uint64_t kLargestState = 64ull << 20;

using Json = nlohmann::json;

bool IsText(const Json& json, const char* key) {
  const auto found = json.find(key);
  return found != json.end() && found->is_string();
}

// is_number_unsigned holds only for non-negative integers in the parsed text, so a negative or
// fractional count is refused.
bool IsCount(const Json& json, const char* key) {
  const auto found = json.find(key);
  return found != json.end() && found->is_number_unsigned();
}

bool IsTexts(const Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || !found->is_array()) return false;
  for (const Json& item : *found) {
    if (!item.is_string()) return false;
  }
  return true;
}

// Relies on IsTexts having passed for the same key: at() throws on a missing key, and
// get<std::string> throws on a non-string item.
std::vector<std::string> Texts(const Json& json, const char* key) {
  std::vector<std::string> texts;
  for (const Json& item : json.at(key)) texts.push_back(item.get<std::string>());
  return texts;
}

// The entries, checked for every field's type before a value is taken.
bool ReadBuilders(const Json& entries, std::map<std::string, BuilderState>* builders) {
  for (const auto& [name, entry] : entries.items()) {
    // One bad entry fails the whole read; entries taken before it stay in the map, and Load clears
    // them.
    if (!entry.is_object() || !IsText(entry, "inputs") || !IsText(entry, "database_hash") ||
        !IsCount(entry, "database_size") || !IsTexts(entry, "messages") ||
        !IsTexts(entry, "missing") || !entry.contains("findings") || !entry["findings"].is_array()) {
      return false;
    }
    BuilderState state;
    state.inputs = entry["inputs"].get<std::string>();
    state.database_hash = entry["database_hash"].get<std::string>();
    state.database_size = entry["database_size"].get<uint64_t>();
    state.messages = Texts(entry, "messages");
    state.missing = Texts(entry, "missing");
    for (const Json& finding : entry["findings"]) {
      BuilderFinding read;
      // A finding that FindingFromJson refuses also fails the whole state, unlike
      // ReadBuilderFindings, which passes over a bad line.
      if (!FindingFromJson(finding, &read)) return false;
      state.findings.push_back(std::move(read));
    }
    (*builders)[name] = std::move(state);
  }
  return true;
}

bool ReadPrograms(const Json& entries, std::map<std::string, ProgramStamp>* programs) {
  for (const auto& [path, entry] : entries.items()) {
    // is_number_integer holds for both signed and unsigned integers, so any integer time is taken
    // and read as int64_t.
    const auto time = entry.is_object() ? entry.find("time") : entry.end();
    if (!entry.is_object() || !IsCount(entry, "size") || time == entry.end() ||
        !time->is_number_integer() || !IsText(entry, "hash")) {
      return false;
    }
    (*programs)[path] = ProgramStamp{entry["size"].get<uint64_t>(), time->get<int64_t>(),
                                     entry["hash"].get<std::string>()};
  }
  return true;
}

}  // namespace

std::string BuildState::Load(const std::string& path) {
  builders.clear();
  programs.clear();
  const platform::FileStamp stamp = platform::StampOfFile(path);
  // The limit is tested on the file's stamp, so an oversized file is never read.
  if (stamp.exists && stamp.size > kLargestState) {
    return "unreasonably large (" + std::to_string(stamp.size) + " bytes)";
  }
  std::string text;
  int error = 0;
  if (!platform::ReadWholeFile(path, &text, &error)) {
    // No file at all is no trouble: the empty result with empty maps is a first build.
    return platform::IsFileNotFound(error) ? std::string() : platform::ErrorText(error);
  }
  // Parsing with exceptions off gives a discarded value for malformed text instead of throwing.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return "damaged (not a JSON object)";
  const auto format = json.find("format");
  if (format == json.end() || !format->is_number_integer()) return "damaged (no format number)";
  // Another format's fingerprints mean something else, so the whole state is refused; dump shows
  // its number, e.g. a format of 1 gives "of format 1, made by another version of bake".
  if (format->get<int64_t>() != kFormat) {
    return "of format " + format->dump() + ", made by another version of bake (this one keeps format " +
           std::to_string(kFormat) + ")";
  }
  const auto found_builders = json.find("builders");
  const auto found_programs = json.find("programs");
  // "builders" must be present; "programs" may be absent, but when present it must be an object of
  // valid entries.
  const bool read =
      found_builders != json.end() && found_builders->is_object() &&
      ReadBuilders(*found_builders, &builders) &&
      (found_programs == json.end() ||
       (found_programs->is_object() && ReadPrograms(*found_programs, &programs)));
  // Cleared again because ReadBuilders or ReadPrograms may have filled some entries before
  // failing.
  if (!read) {
    builders.clear();
    programs.clear();
    return "damaged (an entry is not as bake writes it)";
  }
  return std::string();
}

bool BuildState::Save(const std::string& path) const {
  Json json;
  json["format"] = kFormat;
  Json entries = Json::object();
  for (const auto& [name, state] : builders) {
    // Every key is written, even as an empty array, because ReadBuilders requires each one on the
    // next Load.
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
  Json stamps = Json::object();
  for (const auto& [path, stamp] : programs) {
    stamps[path] = {{"size", stamp.size}, {"time", stamp.time}, {"hash", stamp.hash}};
  }
  json["programs"] = std::move(stamps);
  // The replace handler writes a replacement character for invalid UTF-8 in texts such as
  // messages, instead of throwing during dump.
  const std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  platform::OutputFile file;
  // The three steps are chained, so a failure at any of them returns false and skips the rest.
  return file.Create(path) && file.Write(text.data(), text.size()) && file.Commit();
}

}  // namespace bake
