// The check of bakedump's JSON reader (--rebuild): any text is either refused
// with a message and no bytes, or rebuilds a database that loads back whole
// and clean, whose own dump rebuilds the very same bytes. Nothing the reader
// or the JSON library throws may get past RebuildDatabase.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "bakedump/database_file.h"
#include "bakedump/json_dump.h"
#include "bakedump/json_rebuild.h"
#include "fuzz/parser_checks.h"

namespace fuzz {

namespace {

// A stdio stream onto memory, so a dump never touches the disk.
class MemoryStream {
 public:
  MemoryStream() : file_(::open_memstream(&buffer_, &length_)) {}
  ~MemoryStream() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(buffer_);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  std::FILE* file() const { return file_; }
  // Closes the stream and gives what was written to it; false if that failed.
  bool Finish(std::string* text) {
    if (file_ == nullptr) return false;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed || buffer_ == nullptr) return false;
    text->assign(buffer_, length_);
    return true;
  }

 private:
  char* buffer_ = nullptr;
  size_t length_ = 0;
  std::FILE* file_;
};

std::string CheckRoundTrip(const std::string& text) {
  bakedump::RebuiltDatabase first;
  std::string error;
  if (!bakedump::RebuildDatabase(text, &first, &error)) {
    if (error.empty()) return "refused without a message";
    if (!first.bytes.empty()) return "refused, yet database bytes were made";
    return std::string();
  }
  if (!error.empty()) return "rebuilt, yet with a message: " + error;
  if (first.kind == nullptr) return "rebuilt without a kind";

  bakedump::LoadedDatabase loaded;
  if (!bakedump::LoadDatabaseBytes(first.bytes, *first.kind, &loaded, &error))
    return "the rebuilt database does not load: " + error;
  if (!loaded.warnings.empty()) return "the rebuilt database loads with a warning: " + loaded.warnings[0];

  MemoryStream out;
  std::string dumped;
  if (out.file() == nullptr || !bakedump::WriteJsonDump(loaded, out.file()) || !out.Finish(&dumped))
    return "the rebuilt database could not be dumped";
  bakedump::RebuiltDatabase second;
  if (!bakedump::RebuildDatabase(dumped, &second, &error))
    return "the dump of a rebuilt database is refused: " + error;
  if (second.kind != first.kind) return "the dump of a rebuilt database names another kind";
  if (second.bytes != first.bytes) return "dumped and rebuilt again, the database changed";
  return std::string();
}

}  // namespace

std::string CheckJsonRebuild(const uint8_t* data, size_t size) {
  try {
    return CheckRoundTrip(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception& e) {
    return std::string("an exception escaped: ") + e.what();
  } catch (...) {
    return "an exception escaped";
  }
}

}  // namespace fuzz
