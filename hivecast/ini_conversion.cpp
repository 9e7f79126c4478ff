#include "hivecast/ini_conversion.h"

#include <string_view>
#include <vector>

#include "hivecast/ini_registry.h"
#include "hivecast/registry_layout.h"
#include "platform/mapped_file.h"
#include "platform/output_file.h"
#include "platform/whole_file.h"

namespace hivecast {

namespace {

constexpr std::string_view kIniExtension = ".ini";
constexpr std::string_view kRegistryExtension = ".reg";

void Fail(const std::string& message, std::string* said) { *said += "hivecast: " + message + "\n"; }

// The INI file's text: mapped where the system allows, read otherwise (an
// empty file cannot be mapped; a file that cannot be mapped is read for the
// reason it cannot be).
class IniFileText {
 public:
  bool Open(const std::string& path, int* error) {
    if (mapped_.Open(path, platform::MappedFile::Mode::kReadOnly) == platform::MappedFile::Status::kOk) {
      text_ = std::string_view(reinterpret_cast<const char*>(mapped_.data()), mapped_.size());
      return true;
    }
    if (!platform::ReadWholeFile(path, &read_, error)) return false;
    text_ = read_;
    return true;
  }
  std::string_view text() const { return text_; }

 private:
  platform::MappedFile mapped_;
  std::string read_;
  std::string_view text_;
};

void TellRepeated(const std::string& ini_path, const std::vector<RepeatedSection>& repeated,
                  std::string* said) {
  for (const RepeatedSection& r : repeated) {
    *said += "hivecast: warning: \"" + ini_path + "\", line " + std::to_string(r.line) +
             ": section \"" + r.name +
             "\" occurs again; it replaces the earlier section of that name\n";
  }
}

// Reads the INI file's sections into `registry`, telling what is wrong with
// the text.
bool ReadIniFile(const std::string& ini_path, std::string_view text, IniRegistry* registry,
                 std::string* said) {
  std::string error;
  std::vector<RepeatedSection> repeated;
  const bool read = registry->Read(text, &repeated, &error);
  TellRepeated(ini_path, repeated, said);
  if (!read) Fail("\"" + ini_path + "\", " + error + "; no registry file written", said);
  return read;
}

// Writes the registry file whole or not at all, in one pass through a
// buffer; false with *error set.
bool WriteRegistryFile(const std::string& path, IniRegistry& registry, std::string* error) {
  platform::OutputFile out;
  const auto deliver = [&out](const char* data, size_t size) { return out.Write(data, size); };
  if (!out.Create(path) || !WriteRegistry(registry, deliver) || !out.Commit()) {
    *error = out.ErrorText();
    return false;
  }
  return true;
}

// Places the registry read into `registry`; false after saying why not.
bool PlaceRead(const std::string& ini_path, IniRegistry* registry, std::string* said) {
  std::string error;
  if (!registry->Place(&error)) {
    Fail("\"" + ini_path + "\": " + error + "; no registry file written", said);
    return false;
  }
  return true;
}

// Reads and places the registry of `text`; false after saying why not.
bool PlaceRegistry(std::string_view text, const std::string& ini_path, IniRegistry* registry,
                   std::string* said) {
  return ReadIniFile(ini_path, text, registry, said) && PlaceRead(ini_path, registry, said);
}

// Replaces `*registry_bytes` with the placed registry.
int WriteInMemory(IniRegistry& registry, const std::string& ini_name, platform::LargeBuffer* registry_bytes,
                  std::string* said) {
  registry_bytes->clear();
  // The placed file's size is known before a byte is written: it is written
  // straight into memory of that size.
  const size_t size = static_cast<size_t>(registry.size());
  RegistrySink sink(registry_bytes->Extend(size), size);
  registry.Write(&sink);
  if (!sink.Finish()) {
    registry_bytes->clear();
    Fail("\"" + ini_name + "\": the registry did not come out at its placed size; no registry file written",
         said);
    return kNotConverted;
  }
  return kConverted;
}

}  // namespace

std::string RegistryPathFor(const std::string& ini_path) {
  std::string path = ini_path;
  if (path.size() >= kIniExtension.size() &&
      registry::NamesEqual(std::string_view(path).substr(path.size() - kIniExtension.size()),
                           kIniExtension)) {
    path.resize(path.size() - kIniExtension.size());
  }
  return path + std::string(kRegistryExtension);
}

int ConvertIniFile(const std::string& ini_path, std::string* said) {
  const std::string reg_path = RegistryPathFor(ini_path);
  IniFileText file;
  int read_error = 0;
  if (!file.Open(ini_path, &read_error)) {
    Fail("cannot read \"" + ini_path + "\": " + platform::ErrorText(read_error), said);
    return kNotConverted;
  }
  IniRegistry registry;
  if (!PlaceRegistry(file.text(), ini_path, &registry, said)) return kNotConverted;
  std::string error;
  if (!WriteRegistryFile(reg_path, registry, &error)) {
    Fail("cannot write \"" + reg_path + "\": " + error, said);
    return kNotConverted;
  }
  return kConverted;
}

int ConvertIniText(std::string_view text, const std::string& ini_name,
                   platform::LargeBuffer* registry_bytes, std::string* said) {
  IniRegistry registry;
  // What `registry_bytes` holds stays until the text is sure to convert.
  if (!PlaceRegistry(text, ini_name, &registry, said)) return kNotConverted;
  return WriteInMemory(registry, ini_name, registry_bytes, said);
}

int ConvertSections(SectionSource& source, const std::string& ini_name, platform::LargeBuffer* registry_bytes,
                    std::string* said) {
  if (!source.KeysReadAsWritten()) {
    platform::LargeBuffer text;
    WriteIniText(source, &text);
    return ConvertIniText(text.view(), ini_name, registry_bytes, said);
  }
  IniRegistry registry;
  if (PlaceSections(source, ini_name, &registry, said) != kConverted) return kNotConverted;
  return WriteInMemory(registry, ini_name, registry_bytes, said);
}

int PlaceSections(SectionSource& source, const std::string& ini_name, IniRegistry* registry,
                  std::string* said) {
  std::vector<RepeatedSection> repeated;
  registry->Read(source, &repeated);
  TellRepeated(ini_name, repeated, said);
  return PlaceRead(ini_name, registry, said) ? kConverted : kNotConverted;
}

bool WriteRegistry(IniRegistry& registry, const RegistrySink::Deliver& deliver) {
  RegistrySink sink(deliver);
  registry.Write(&sink);
  return sink.Finish();
}

void WriteIniText(SectionSource& source, platform::LargeBuffer* text) {
  std::vector<KeyValue> pairs;
  for (size_t i = 0; i < source.size(); ++i) {
    text->append("\n[");
    text->append(source.Name(i));
    text->append("]\n");
    source.Values(i, &pairs);
    for (const KeyValue& pair : pairs) {
      text->append(pair.key);
      text->push_back('=');
      text->append(pair.value);
      text->push_back('\n');
    }
  }
}

}  // namespace hivecast
