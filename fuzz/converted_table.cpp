#include "fuzz/converted_table.h"

#include <algorithm>

#include "hivecast/converter_in_process.h"

namespace fuzz {

std::string ConvertedTable::Convert(const std::string& path, size_t size) {
  if (size > kMaxSize || !file_.Load(path)) return std::string();
  buildlib::ReadHeader(file_, buildlib::HeaderKind::kOneRow, &header_);
  if (std::any_of(header_.column_names.begin(), header_.column_names.end(),
                  [](const std::string& name) { return name.starts_with('['); })) {
    return std::string();
  }
  hivecast::ConverterInProcess converter;
  if (!run_.Convert(context_, file_, header_, converter, &rows_, nullptr)) return "the table did not convert";
  // Open, the registry file keeps its name until the run removes it.
  if (!registry_.Open(run_.RegistryFileName())) return "the converted registry file does not open";
  rows_.GetSortedSections(registry_, &sections_, &lines_);
  return std::string();
}

}  // namespace fuzz
