/*
 * Helpers for tests that run the built programs and inspect what they write. TempDir gives each
 * test a fresh scratch directory and deletes it with all its contents when destroyed. Run forks
 * and execs a program with stdin from /dev/null, sends its stdout and stderr to temporary files,
 * and reads them back through ReadFile. Bytes and Hex convert between hex text and raw bytes.
 * Chunk and its Text, Int and Float variants build id-and-length-prefixed records to compare
 * against database output. RandomBytes and RandomText give reproducible inputs from a seed, and
 * WithoutWarnings strips warning lines from captured stderr.
 */
#include "testsupport/test_support.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

// mkdtemp rewrites the XXXXXX in place, so it needs a writable NUL-terminated buffer rather than
// the string's own data. An unset or empty TMPDIR falls back to /tmp.
TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/baketest-XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

TempDir::~TempDir() {
  // Every filesystem error lands in ec and is ignored, so the destructor never throws.
  std::error_code ec;
  // Tests may leave read-only directories behind; make them writable first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Mode 0755 restores owner write and search permission, which remove_all needs to delete the
    // entries inside each directory.
    if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0755);
  }
  ::chmod(path_.c_str(), 0755);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(const std::string& name) const { return path_ + "/" + name; }

std::string ProgramPath(const std::string& name) { return std::string(BAKE_BIN_DIR) + "/" + name; }

// Example: a program exiting with 3 gives exit_status 3, and one killed by signal 9 gives signaled
// true and exit_status 137. The child itself exits 126 when chdir fails and 127 when execve fails.
RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const std::string& cwd, const std::vector<std::string>& extra_env) {
  RunResult result;
  char out_name[] = "/tmp/bakeout-XXXXXX";
  char err_name[] = "/tmp/bakeerr-XXXXXX";
  int out_fd = ::mkstemp(out_name);
  int err_fd = ::mkstemp(err_name);
  if (out_fd < 0 || err_fd < 0) throw std::runtime_error("mkstemp failed");

  // argv[0] is the program path. The pointers in argv point into owned_args, which must stay alive
  // until execve.
  std::vector<std::string> owned_args{program};
  owned_args.insert(owned_args.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : owned_args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> owned_env;
  for (char** e = environ; *e; ++e) owned_env.emplace_back(*e);
  for (const auto& e : extra_env) {
    // The key keeps its '=', so "HOME=/x" removes only inherited entries starting with "HOME="
    // before the override is appended.
    std::string key = e.substr(0, e.find('=') + 1);
    std::erase_if(owned_env, [&](const std::string& x) { return x.rfind(key, 0) == 0; });
    owned_env.push_back(e);
  }
  std::vector<char*> envp;
  for (auto& e : owned_env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // The child only rewires descriptors and leaves through execve or _exit, so no exit handlers or
  // stdio buffers copied from the test run in it.
  if (pid == 0) {
    int in_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(in_fd, 0);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  // waitpid is retried when a signal interrupts it, so the status is that of the finished child.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    result.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signaled = true;
    result.exit_status = 128 + WTERMSIG(status);
  }
  ::close(out_fd);
  ::close(err_fd);
  // The capture files are reopened by name after the descriptors are closed.
  result.out = ReadFile(out_name);
  result.err = ReadFile(err_name);
  ::unlink(out_name);
  ::unlink(err_name);
  return result;
}

// A missing or unreadable file gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The file is truncated, and the call throws only when it cannot be opened.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The names are sorted so comparisons don't depend on directory order. A missing directory gives
// an empty list, because ec swallows the error.
std::vector<std::string> ListDir(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Characters other than hex digits are skipped, so spaces may separate bytes. Each pair of digits
// forms a byte with the first digit high, so "1f" gives 31. A trailing unpaired digit is dropped.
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

// The digits are upper case and the bytes are separated by spaces, so bytes 31 and 160 give "1F
// A0".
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

// The length's low bit tells its width. Under 128, it is one byte n*2, so 5 bytes give 10.
// Otherwise it is four little-endian bytes of n*2+1, so 200 gives 401, written 91 01 00 00.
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

// The terminating NUL counts in the length, so "ab" has length 3 and length byte 6.
std::string TextChunk(uint8_t id, const std::string& text) {
  return Chunk(id, text + std::string(1, '\0'));
}

// The value is written as four little-endian two's-complement bytes, so -1 gives FF FF FF FF.
std::string IntChunk(uint8_t id, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  return Chunk(id, bytes);
}

std::string FloatChunk(uint8_t id, float value) {
  int32_t bits;
  // memcpy copies the float's bit pattern unchanged into the int.
  std::memcpy(&bits, &value, sizeof bits);
  return IntChunk(id, bits);
}

std::string RandomBytes(size_t size, uint32_t seed) {
  // std::mt19937's sequence is fixed by the standard, so one seed gives the same bytes everywhere.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string RandomText(size_t size, const std::string& alphabet, uint32_t seed) {
  std::mt19937 random(seed);
  std::string text(size, '\0');
  // The alphabet must not be empty, since its size is the modulus.
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

std::string ExampleTable(const std::string& program, const std::string& table) {
  return ReadFile(std::string(BAKE_SOURCE_DIR) + "/examples/" + program + "/" + table);
}

std::string DatabaseTail() { return Bytes("00 00 02 0C 02 08 01 00 00 00"); }

// The function drops every ": warning: " line and every warning summary, and keeps all other lines
// with their line endings.
std::string WithoutWarnings(const std::string& err) {
  std::string kept;
  size_t start = 0;
  while (start < err.size()) {
    size_t end = err.find('\n', start);
    end = end == std::string::npos ? err.size() : end + 1;
    const std::string line = err.substr(start, end - start);
    // For example, "2 warnings in FootPrints.txt" counts as a summary and is dropped. A summary
    // line that also contains "ERROR" is kept.
    const bool summary = line.find(" in ") != std::string::npos &&
                         (line.find(" warning in ") != std::string::npos ||
                          line.find(" warnings in ") != std::string::npos) &&
                         line.find("ERROR") == std::string::npos;
    if (line.find(": warning: ") == std::string::npos && !summary) kept += line;
    start = end;
  }
  return kept;
}

}  // namespace testsupport
