#include "creaturebake/hit_location_table.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "buildlib/table_cells.h"
#include "buildlib/table_file.h"
#include "buildlib/c_numbers.h"

namespace creaturebake {

namespace {

// Rows of one group.
enum GroupRow { kValuesRow, kFractionsRow, kMarksRow, kRowsPerGroup };

constexpr double kPercent = 0.01;
constexpr char kMark[] = "1";

struct DamageColumn {
  size_t position;  // in the table's rows
  int32_t kind;     // index of the damage kind
};

// The header's damage kind columns after the name column, left to right.
std::vector<DamageColumn> FindDamageColumns(const std::vector<std::string>& column_names) {
  std::vector<DamageColumn> columns;
  for (size_t j = 1; j < column_names.size(); ++j) {
    for (int32_t k = 0; k < buildlib::kDamageKindCount; ++k) {
      if (column_names[j] == kHitLocationColumns[k]) columns.push_back({j, k});
    }
  }
  return columns;
}

// atof's reading of a cell, as the table's numbers are written.
double ReadNumber(const std::string& cell) { return std::atof(cell.c_str()); }

class GroupReader {
 public:
  explicit GroupReader(buildlib::TableFile& file) : file_(file) {}

  // Reads the next three lines; false when all three are empty.
  bool Next() {
    bool any = false;
    for (std::vector<std::string>& cells : rows_) {
      std::string line = file_.ReadLine();
      any = any || !line.empty();
      buildlib::SplitCells(line, &cells);
    }
    return any;
  }

  // The cell of `row` at `position`; empty where the row is shorter.
  const std::string& Cell(GroupRow row, size_t position) const {
    static const std::string kEmpty;
    const std::vector<std::string>& cells = rows_[row];
    return position < cells.size() ? cells[position] : kEmpty;
  }

 private:
  buildlib::TableFile& file_;
  std::array<std::vector<std::string>, kRowsPerGroup> rows_;
};

HitLocationType ReadType(const GroupReader& group, const std::vector<DamageColumn>& columns) {
  HitLocationType type;
  type.name = group.Cell(kValuesRow, 0);
  for (const DamageColumn& column : columns) {
    type.values[column.kind] =
        buildlib::NarrowToFloat(ReadNumber(group.Cell(kValuesRow, column.position)));
    type.fractions[column.kind] =
        buildlib::NarrowToFloat(ReadNumber(group.Cell(kFractionsRow, column.position)) * kPercent);
    if (group.Cell(kMarksRow, column.position) == kMark) type.marks |= column.kind;
  }
  return type;
}

}  // namespace

int BuildHitLocationTypes(buildlib::RunContext& run, const buildlib::TableSpec& table,
                          std::vector<HitLocationType>* list) {
  buildlib::TableFile file;
  buildlib::TableHeader header;
  if (!buildlib::OpenTable(run, table, &file, &header)) return 0;
  const std::vector<DamageColumn> columns = FindDamageColumns(header.column_names);

  std::vector<HitLocationType> types;
  GroupReader group(file);
  while (group.Next()) {
    run.sink().Out(".");
    HitLocationType type = ReadType(group, columns);
    // A group without a name is a gap in the table, not a type.
    if (type.name.empty()) continue;
    type.kind = HitLocationKindFromName(&type.name);
    types.push_back(std::move(type));
  }
  run.sink().Out("\n");
  *list = std::move(types);
  return 1;
}

}  // namespace creaturebake
