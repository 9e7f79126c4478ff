// PlacedTable: a loaded table whose registry the converter has placed but
// not written (Converter::PlaceSections).
//
// Its rows are read from the table's own cells, so the registry's bytes are
// needed only if it is the run's last registry as the run ends: the table
// stays loaded until then (RunContext owns it from its placing on), and its
// registry is written straight from its rows into the file, one piece at a
// time. A table's registry is three to six times the size of its text; this
// way no table's registry is ever built in memory, and only the last one is
// ever written at all.
#ifndef BAKE_BUILDLIB_PLACED_TABLE_H_
#define BAKE_BUILDLIB_PLACED_TABLE_H_

#include <optional>
#include <string>

#include "buildlib/run_context.h"
#include "buildlib/table_file.h"
#include "buildlib/table_header.h"
#include "buildlib/table_sections.h"
#include "hivecast/ini_conversion.h"
#include "hivecast/ini_registry.h"

namespace buildlib {

struct PlacedTable final : PlacedRegistry {
  bool WriteTo(const Deliver& deliver) override { return hivecast::WriteRegistry(registry, deliver); }

  TableFile file;
  TableHeader header;
  std::optional<TableSections> sections;  // the rows, views into `file`, under `header`'s columns
  hivecast::IniRegistry registry;         // placed from `sections`
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_PLACED_TABLE_H_
