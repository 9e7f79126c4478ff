// What must hold for every input of each parser the builders use on files
// they do not control. Each check takes any bytes and returns an empty text
// when everything held, else what failed. The fuzz targets (parser_fuzzer.cpp)
// run them on generated inputs; the ordinary tests replay the corpora in
// fuzz/corpus/<target>/ through them in every build.
#ifndef BAKE_FUZZ_PARSER_CHECKS_H_
#define BAKE_FUZZ_PARSER_CHECKS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fuzz {

using ParserCheck = std::string (*)(const uint8_t* data, size_t size);

// The table loader with both header readers, and SplitCells.
std::string CheckTableLoader(const uint8_t* data, size_t size);
// The registry file reader: every view it hands out lies inside the file and
// shows the file's own bytes; every lookup ends.
std::string CheckRegistryReader(const uint8_t* data, size_t size);
// The converter's INI reader and registry writer: whatever they accept reads
// back through the registry reader with the same sections, keys and values.
std::string CheckIniReader(const uint8_t* data, size_t size);
// The container's reading mode through every database's declared records:
// the first byte picks the database, the rest is read as its file; written
// again, read again and written again, it gives the same bytes.
std::string CheckDatabaseReader(const uint8_t* data, size_t size);
// The database of the kind picked by the first byte read from the rest of
// the bytes through its records and written again.
std::string RewriteDatabase(const uint8_t* data, size_t size);
// The direct-table reader: lines and cells lie inside the table.
std::string CheckDirectTable(const uint8_t* data, size_t size);
// The complex-spell tables' stream reader.
std::string CheckStreamTable(const uint8_t* data, size_t size);
// bakedump's JSON reader: a text is refused with a message, or the database
// it rebuilds loads back and its dump rebuilds the same bytes.
std::string CheckJsonRebuild(const uint8_t* data, size_t size);

struct ParserTarget {
  const char* name;  // also the folder of its corpus
  ParserCheck check;
};

std::span<const ParserTarget> ParserTargets();

}  // namespace fuzz

#endif  // BAKE_FUZZ_PARSER_CHECKS_H_
