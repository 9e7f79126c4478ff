/*
 * Test helpers shared by every system: paths of built programs and example tables, a working
 * folder with the program folder put first on PATH for its scope, whole-file reading and writing,
 * sorted folder listings, hex conversion both ways, builders of length-prefixed database chunks,
 * seeded random data, and removal of warning lines from error output.
 */
#include "tests/support/test_support.h"

// The helpers that are the same on every system; test_support_posix.cpp and
// test_support_win32.cpp hold the rest.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/output_file.h"
#include "platform/paths.h"

namespace testsupport {

std::string TempDir::File(const std::string& name) const {
  return path_ + platform::kDirectorySeparator + name;
}

std::string ProgramPath(const std::string& name) {
  // The platform suffix goes after the native path, so "tabscrub" becomes the bin folder's
  // tabscrub with that suffix.
  return NativePath(std::string(BAKE_BIN_DIR) + "/" + name) + platform::kProgramSuffix;
}

std::string BinDirectory() { return NativePath(BAKE_BIN_DIR); }

// The old folder is captured before current_path changes it; the destructor restores PATH and then
// the folder. An unset PATH is recorded as empty.
ScopedWorkspace::ScopedWorkspace(const std::string& dir, const std::string& bin_dir)
    : old_dir_(std::filesystem::current_path().string()) {
  const char* path = std::getenv("PATH");
  old_path_ = path != nullptr ? path : "";
  std::filesystem::current_path(dir);
  SetEnvironment("PATH", bin_dir + platform::kPathListSeparator + old_path_);
}

ScopedWorkspace::~ScopedWorkspace() {
  SetEnvironment("PATH", old_path_);
  std::filesystem::current_path(old_dir_);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file reads as an empty string, the same as an empty file.
  if (!in) return std::string();
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  // symlink_status makes a dangling symlink count as existing; an error gives false.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string FailureText(Failure failure) { return platform::ErrorText(FailureCode(failure)); }

bool MakeDirectory(const std::string& path) {
  std::error_code ec;
  // False also when the folder already exists.
  return std::filesystem::create_directory(path, ec);
}

std::vector<std::string> ListDir(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
    names.push_back(entry.path().filename().string());
  }
  // Errors give an empty or partial list; sorting gives tests a stable order.
  std::sort(names.begin(), names.end());
  return names;
}

// Characters other than hex digits are skipped and an odd final digit is dropped, so "0A 1b" gives
// the two bytes 0x0A and 0x1B.
std::string Bytes(const std::string& hex) {
  std::string out;
  int nibble = -1;
  for (char c : hex) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else continue;
    if (nibble < 0) {
      nibble = v;
    } else {
      out.push_back(static_cast<char>(nibble * 16 + v));
      nibble = -1;
    }
  }
  return out;
}

// Uppercase pairs separated by spaces, readable back by Bytes.
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (i) out.push_back(' ');
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

// Payloads under 128 bytes take one length byte n*2 with its low bit clear; longer ones take four
// little-endian bytes of n*2+1. A 5-byte payload gets 0A; a 200-byte one gets 91 01 00 00.
std::string Chunk(uint8_t id, const std::string& payload) {
  std::string chunk(1, static_cast<char>(id));
  uint32_t n = static_cast<uint32_t>(payload.size());
  if (n < 128) {
    chunk += static_cast<char>(n * 2);
  } else {
    uint32_t length = n * 2 + 1;
    for (int i = 0; i < 4; ++i) chunk += static_cast<char>((length >> (8 * i)) & 0xFF);
  }
  return chunk + payload;
}

// The payload includes the terminating NUL: "ab" is three bytes with length byte 06.
std::string TextChunk(uint8_t id, const std::string& text) {
  return Chunk(id, text + std::string(1, '\0'));
}

std::string IntChunk(uint8_t id, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  return Chunk(id, bytes);
}

// memcpy copies the float's bit pattern into the int chunk.
std::string FloatChunk(uint8_t id, float value) {
  int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return IntChunk(id, bits);
}

// A fixed seed gives the same bytes on every run.
std::string RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string RandomTextBytes(size_t size, uint32_t seed) {
  std::string bytes = RandomBytes(size, seed);
  for (char& c : bytes) {
    if (c == '\0') c = '\x01';
  }
  return bytes;
}

// alphabet must not be empty, as its size is the divisor.
std::string RandomText(size_t size, const std::string& alphabet, uint32_t seed) {
  std::mt19937 random(seed);
  std::string text(size, '\0');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

std::string ExampleTable(const std::string& program, const std::string& table) {
  return ReadFile(NativePath(std::string(BAKE_SOURCE_DIR) + "/examples/" + program + "/" + table));
}

std::string DatabaseTail() { return Bytes("00 00 02 0C 02 08 01 00 00 00"); }

// Keeps each line with its line feed, dropping lines with ": warning: ", warning summaries without
// "ERROR" and the no-tables line: "3 warnings in x" goes, "1 ERROR, 2 warnings in x" stays.
std::string WithoutWarnings(const std::string& err) {
  std::string kept;
  size_t start = 0;
  while (start < err.size()) {
    size_t end = err.find('\n', start);
    end = end == std::string::npos ? err.size() : end + 1;
    const std::string line = err.substr(start, end - start);
    const bool summary = line.find(" in ") != std::string::npos &&
                         (line.find(" warning in ") != std::string::npos ||
                          line.find(" warnings in ") != std::string::npos) &&
                         line.find("ERROR") == std::string::npos;
    // A run that found none of its tables says so on a line of its own.
    const bool no_tables = line.starts_with("None of the tables of ");
    if (line.find(": warning: ") == std::string::npos && !summary && !no_tables) kept += line;
    start = end;
  }
  return kept;
}

}  // namespace testsupport
