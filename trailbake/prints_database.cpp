#include "trailbake/prints_database.h"

#include "trailbake/trailbake_kind.h"

#include <cassert>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "buildlib/game_vocabulary.h"

namespace trailbake {

namespace {

using buildlib::TableSpec;

// Fills the list `kList` with one entry per terrain type from its table.
template <auto kList>
int BuildPrints(buildlib::RunContext& run, PrintsDatabase& database, const TableSpec& table) {
  using Prints = std::remove_reference_t<decltype(database.*kList)>;
  Prints prints(buildlib::kTerrainTypeCount);
  // The rows are read by their terrain type and their print's columns.
  std::vector<std::string> columns = buildlib::ColumnKeysOf<typename Prints::value_type>();
  columns.insert(columns.begin(), kTerrainTypeColumn);
  int ok = buildlib::BuildTable(run, table, [&](const buildlib::Row& row) {
    const std::string terrain = row.Text(kTerrainTypeColumn, "");
    if (terrain.empty()) return;  // a row without a terrain type says nothing
    const int32_t index = TerrainIndex(row, terrain);
    assert(index >= 0 && index < buildlib::kTerrainTypeCount);
    // A later row for the same terrain replaces the earlier one.
    buildlib::FillRecord(row, prints[static_cast<size_t>(index)]);
  }, {}, nullptr, columns);
  if (ok) database.*kList = std::move(prints);
  return ok;
}

const char* const kCredits[] = {
    "Compiles BloodPrints.txt, FootPrints.txt and FirePrints.txt from the current directory\n",
    "into prints.db, one entry per terrain type in each list.\n",
};

const buildlib::ListStep<PrintsDatabase> kTables[] = {
    {{"Building blood prints list:", kBloodPrintsTable, buildlib::HeaderKind::kTwoRow},
     BuildPrints<&PrintsDatabase::bloodPrints>},
    {{"Building foot prints list:", kFootPrintsTable, buildlib::HeaderKind::kTwoRow},
     BuildPrints<&PrintsDatabase::footPrints>},
    {{"Building fire prints list:", kFirePrintsTable, buildlib::HeaderKind::kTwoRow},
     BuildPrints<&PrintsDatabase::firePrints>},
};

}  // namespace

const buildlib::BuilderProgram<PrintsDatabase> kTrailbake = {
    {kKind.title, kCredits, kKind.program},
    kKind.file_name,
    kTables,
};

}  // namespace trailbake
