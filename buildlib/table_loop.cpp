#include "buildlib/table_loop.h"

#include <cstdio>

namespace buildlib {

int BuildTable(const TableSpec& table, FunctionRef<void(const Row&)> each_row,
               FunctionRef<void(size_t)> begin_rows) {
  TableFile file;
  std::printf("%s", table.title);
  if (!file.Load(table.file_name)) return 0;
  if (table.header == HeaderKind::kOneRow) {
    if (!file.ReadHeader()) return 0;
  } else if (!file.ReadGroupedHeader()) {
    return 0;
  }
  if (!file.ConvertToRegistry()) return 0;
  CFileRegistry registry;
  if (!registry.Open(file.RegistryFileName())) return 0;

  std::vector<CFileRegistry::Section> sections;
  file.GetSortedSections(registry, &sections);
  if (begin_rows) begin_rows(sections.size());
  for (const CFileRegistry::Section& section : sections) {
    if (section.name().empty()) continue;
    std::printf(".");
    each_row(Row(registry, section, table.file_name));
  }
  // The registry file of the last table stays behind after the run, as it
  // does where an open file cannot be deleted.
  file.RemoveTempFiles(TableFile::KeepRegistry::kYes);
  std::printf("\n");
  return 1;
}

}  // namespace buildlib
