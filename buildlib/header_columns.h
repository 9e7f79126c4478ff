// Whether a table's header names any of the columns its builder reads.
//
// A header that names none of them reads every row as its defaults: a table
// exported with every text cell in quotation marks ("quote all text cells")
// has such a header, and so has the wrong table saved under the table's
// name. Building from it would replace a good database with rows of
// defaults, so a table with rows under such a header fails (its builder then
// keeps the older database), with one error at the header's line naming the
// cause seen: quoted header cells, or else the columns that were expected.
// A header naming at least one column builds as ever, its other columns
// warned of as usual.
#ifndef BAKE_BUILDLIB_HEADER_COLUMNS_H_
#define BAKE_BUILDLIB_HEADER_COLUMNS_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/record_fields.h"
#include "buildlib/table_header.h"

namespace buildlib {

// The registry keys of the columns a record type reads one per field
// (ListColumns): the columns a table of such records is held against.
template <class Record>
std::vector<std::string> ColumnKeysOf() {
  std::vector<std::string> keys;
  for (const CellInfo& cell : ListColumns<Record>()) keys.push_back(cell.column.Key());
  return keys;
}

// Whether `header` names one of `keys` (letter case aside); true when there
// are no keys to hold it against.
bool HeaderNamesAColumn(const TableHeader& header, std::span<const std::string> keys);

// Whether `rest`, a table's text after its header, holds a row with a name
// before the empty line that ends the table.
bool HasNamedRow(std::string_view rest);

// The error's text for a header that names none of `keys`, after
// "<table>:<line>: error: ".
std::string NoColumnNamedText(const TableHeader& header, std::span<const std::string> keys);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_HEADER_COLUMNS_H_
