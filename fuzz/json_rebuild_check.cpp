// The check of bakedump's JSON reader (--rebuild): any text is either refused
// with a message and no bytes, or rebuilds a database that loads back whole
// and clean, whose own dump rebuilds the very same bytes. Nothing the reader
// or the JSON library throws may get past RebuildDatabase.
#include <cstdio>
#include <exception>
#include <string>

#include "bakedump/database_file.h"
#include "bakedump/json_dump.h"
#include "bakedump/json_rebuild.h"
#include "fuzz/parser_checks.h"
#include "fuzz/scratch_file.h"

namespace fuzz {

namespace {

// Dumps the database into the process's scratch file and reads the text
// back (the dump writes to a stdio stream; the scratch file sits on a memory
// folder during a campaign).
bool DumpToText(bakedump::LoadedDatabase& loaded, std::string* text) {
  std::FILE* file = OpenScratchFile();
  if (file == nullptr) return false;
  bool done = bakedump::WriteJsonDump(loaded, file) && std::fflush(file) == 0;
  if (done) {
    std::rewind(file);
    char chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text->append(chunk, n);
    done = std::ferror(file) == 0;
  }
  return std::fclose(file) == 0 && done;
}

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

  std::string dumped;
  if (!DumpToText(loaded, &dumped))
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
