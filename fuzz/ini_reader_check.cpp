// The converter's check: the INI text is read by a plain model of the rules
// in hivecast/ini_reader.h; the converter must accept exactly the texts the
// model accepts, and the registry file it builds must read back through the
// builders' registry reader with the model's sections, keys and values. The
// converter's in-place reading (IniRegistry) must say and write exactly what
// reading into a RegistryWriter says and builds.
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/file_registry.h"
#include "fuzz/parser_checks.h"
#include "fuzz/scratch_file.h"
#include "hivecast/ini_reader.h"
#include "hivecast/ini_registry.h"
#include "hivecast/registry_writer.h"
#include "registry/registry_format.h"

namespace fuzz {

namespace {

struct ModelKey {
  std::string name;
  std::string value;
};
struct ModelSection {
  std::string name;
  std::vector<ModelKey> keys;
};

// Sections in the order first seen, each with its latest spelling and
// contents; false when a '[' line has no ']'.
bool ReadModel(std::string_view text, std::vector<ModelSection>* sections) {
  ModelSection* current = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '[') {
      size_t close = line.rfind(']');
      if (close == std::string_view::npos || close == 0) return false;
      std::string name(line.substr(1, close - 1));
      current = nullptr;
      for (ModelSection& s : *sections) {
        if (registry::NamesEqual(s.name, name)) current = &s;
      }
      if (current == nullptr) current = &sections->emplace_back();
      *current = ModelSection{name, {}};
      continue;
    }
    size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    std::string key(line.substr(0, equals));
    std::string value(line.substr(equals + 1));
    bool replaced = false;
    for (ModelKey& k : current->keys) {
      if (registry::NamesEqual(k.name, key)) {
        k = ModelKey{key, value};
        replaced = true;
      }
    }
    if (!replaced) current->keys.push_back({key, value});
  }
  return true;
}

// What the in-place reading says and writes where ReadIni and Build said
// `read_error` or `build_error` and built `bytes`; empty when the same.
std::string CompareInPlace(std::string_view text, const std::vector<hivecast::RepeatedSection>& repeated,
                           const std::string& read_error, const std::string& build_error,
                           const std::string& bytes) {
  hivecast::IniRegistry registry;
  std::vector<hivecast::RepeatedSection> in_place_repeated;
  std::string error;
  const bool read = registry.Read(text, &in_place_repeated, &error);
  if (in_place_repeated.size() != repeated.size()) return "in place: other repeated sections";
  for (size_t i = 0; i < repeated.size(); ++i) {
    if (in_place_repeated[i].line != repeated[i].line || in_place_repeated[i].name != repeated[i].name)
      return "in place: another repeated section";
  }
  if (!read || !read_error.empty()) return error == read_error ? std::string() : "in place: another read error: " + error;
  if (!registry.Place(&error) || !build_error.empty()) {
    return error == build_error ? std::string() : "in place: another limit error: " + error;
  }
  std::string written;
  hivecast::RegistrySink sink([&written](const char* data, size_t size) {
    written.append(data, size);
    return true;
  });
  registry.Write(&sink);
  if (!sink.Finish()) return "in place: the sink failed";
  if (written.size() != registry.size()) return "in place: another size than placed";
  return written == bytes ? std::string() : "in place: other bytes";
}

}  // namespace

std::string CheckIniReader(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ModelSection> model;
  const bool model_ok = ReadModel(text, &model);

  hivecast::RegistryWriter writer;
  std::vector<hivecast::RepeatedSection> repeated;
  std::string error;
  const bool ok = hivecast::ReadIni(text, &writer, &repeated, &error);
  std::string bytes;
  std::string build_error;
  if (ok && !writer.Build(&bytes, &build_error) && build_error.empty()) return "Build failed without a message";
  if (std::string differs = CompareInPlace(text, repeated, ok ? std::string() : error, build_error, bytes);
      !differs.empty())
    return differs;
  if (ok != model_ok) return ok ? "accepted a '[' line without ']'" : "refused a readable text: " + error;
  if (!ok) return error.rfind("line ", 0) == 0 ? std::string() : "an error without its line: " + error;
  if (writer.section_count() != model.size()) return "a different number of sections than the text holds";

  // Texts past the format's limits are refused by Build with a message.
  if (!build_error.empty()) return std::string();
  const std::string path = WriteScratchFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (path.empty()) return "the scratch file could not be written";
  buildlib::CFileRegistry reg;
  if (!reg.Open(path)) return "the registry file built does not open";
  if (reg.Sections().size() != model.size()) return "the registry holds another number of sections";
  for (const ModelSection& s : model) {
    const buildlib::CFileRegistry::Section section = reg.FindSection(s.name);
    if (!section.valid()) return "section \"" + s.name + "\" is not found";
    if (section.name() != s.name) return "section \"" + s.name + "\" is found under another spelling";
    for (const ModelKey& k : s.keys) {
      std::string_view value;
      if (!reg.GetRawText(section, k.name.c_str(), &value)) {
        // A key name is read up to its first zero byte; such names cannot be asked for.
        if (k.name.find('\0') != std::string::npos) continue;
        return "key \"" + k.name + "\" of section \"" + s.name + "\" is not found";
      }
      if (k.name.find('\0') == std::string::npos && value != k.value)
        return "key \"" + k.name + "\" of section \"" + s.name + "\" reads another value";
    }
  }
  return std::string();
}

}  // namespace fuzz
