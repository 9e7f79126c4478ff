// ConvertedTable: a fuzz input taken as a builder takes a table (a one-row
// header, the rows through the converter linked into the builders), in
// memory, so that a campaign converts thousands of tables a second.
//
// Only inputs the converter must take are converted: up to kMaxSize bytes
// (too small for any limit of the INI text or the registry), and no column
// name starting with '[' (its "name=cell" lines would read as section
// lines). For those, a conversion that fails is a fault.
#ifndef BAKE_FUZZ_CONVERTED_TABLE_H_
#define BAKE_FUZZ_CONVERTED_TABLE_H_

#include <cstddef>
#include <string>
#include <vector>

#include "buildlib/converter_run.h"
#include "buildlib/file_registry.h"
#include "buildlib/registry_rows.h"
#include "buildlib/run_context.h"
#include "buildlib/table_file.h"
#include "buildlib/table_header.h"

namespace fuzz {

class ConvertedTable {
 public:
  static constexpr size_t kMaxSize = 4096;

  // Converts the table in `path` of `size` bytes. The empty text when it was
  // converted or is not to be; else what failed.
  std::string Convert(const std::string& path, size_t size);
  // Whether Convert converted the table (and the getters below hold it).
  bool converted() const { return registry_.is_open(); }

  const buildlib::TableHeader& header() const { return header_; }
  const buildlib::CFileRegistry& registry() const { return registry_; }
  // The registry's sections in row order, and each one's line in the file.
  const std::vector<buildlib::CFileRegistry::Section>& sections() const { return sections_; }
  const std::vector<int>& lines() const { return lines_; }
  // Rows written to the converter, repeated names included.
  size_t rows() const { return rows_.size(); }

 private:
  buildlib::TableFile file_;
  buildlib::TableHeader header_;
  buildlib::RegistryRows rows_;
  buildlib::RunContext context_;  // holds the registry; outlives run_, which ends its conversion
  buildlib::ConverterRun run_;
  buildlib::CFileRegistry registry_;
  std::vector<buildlib::CFileRegistry::Section> sections_;
  std::vector<int> lines_;
};

}  // namespace fuzz

#endif  // BAKE_FUZZ_CONVERTED_TABLE_H_
