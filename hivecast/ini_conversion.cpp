#include "hivecast/ini_conversion.h"

#include <string_view>
#include <vector>

#include "hivecast/ini_reader.h"
#include "hivecast/registry_writer.h"
#include "platform/output_file.h"
#include "platform/whole_file.h"

namespace hivecast {

namespace {

constexpr std::string_view kIniExtension = ".ini";
constexpr std::string_view kRegistryExtension = ".reg";

bool WriteRegistry(const std::string& path, const std::string& bytes, std::string* error) {
  platform::OutputFile out;
  if (!out.Create(path) || !out.Write(bytes.data(), bytes.size()) || !out.Commit()) {
    *error = out.ErrorText();
    return false;
  }
  return true;
}

void Fail(const std::string& message, std::string* said) { *said += "hivecast: " + message + "\n"; }

// Reads the INI file's values into `writer`, telling what is wrong with it;
// its text lives only while it is read.
bool ReadIniFile(const std::string& ini_path, RegistryWriter* writer, std::string* said) {
  std::string text;
  int read_error = 0;
  if (!platform::ReadWholeFile(ini_path, &text, &read_error)) {
    Fail("cannot read \"" + ini_path + "\": " + platform::ErrorText(read_error), said);
    return false;
  }
  std::string error;
  std::vector<RepeatedSection> repeated;
  const bool read = ReadIni(text, writer, &repeated, &error);
  for (const RepeatedSection& r : repeated) {
    *said += "hivecast: warning: \"" + ini_path + "\", line " + std::to_string(r.line) +
             ": section \"" + r.name +
             "\" occurs again; it replaces the earlier section of that name\n";
  }
  if (!read) Fail("\"" + ini_path + "\", " + error + "; no registry file written", said);
  return read;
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
  // The INI text, the values read from it and the registry bytes are each
  // about the size of the input: the text is released once read, the values
  // once the bytes are built, so that no more than two are held at a time.
  std::string error;
  std::string bytes;
  {
    RegistryWriter writer;
    if (!ReadIniFile(ini_path, &writer, said)) return kNotConverted;
    if (!writer.Build(&bytes, &error)) {
      Fail("\"" + ini_path + "\": " + error + "; no registry file written", said);
      return kNotConverted;
    }
  }
  if (!WriteRegistry(reg_path, bytes, &error)) {
    Fail("cannot write \"" + reg_path + "\": " + error, said);
    return kNotConverted;
  }
  return kConverted;
}

}  // namespace hivecast
