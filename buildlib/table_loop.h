// The table loop: one table from its file to records.
//
// For each table a builder prints its title, loads the file, reads its header
// and converts the rows through the converter; a table the run prepared ahead
// of its turn (buildlib/table_ahead.h) is taken as it was prepared there. The rows are then read from
// the table's own cells when the converter placed the registry without its
// bytes (the linked converter does, for every table whose column names read
// back as written), or else from the registry's bytes. For each row the
// registry keeps, in row order, it prints "." and hands the row on; then it
// keeps the registry as the last one (written as the run ends) and prints a
// line break. The loop is a piece
// the databases call, not a base class of theirs: a database only says what
// becomes of a row. Once the run has stopped (see run_context.h) the loop
// hands on no further row and the table ends where it is, without its line
// break.
#ifndef BAKE_BUILDLIB_TABLE_LOOP_H_
#define BAKE_BUILDLIB_TABLE_LOOP_H_

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "buildlib/header_columns.h"
#include "buildlib/record_fields.h"
#include "buildlib/run_context.h"
#include "buildlib/converter.h"
#include "buildlib/table_file.h"
#include "buildlib/table_header.h"
#include "buildlib/table_row.h"

namespace buildlib {

// One table of a builder: its progress title, its file and its header shape.
struct TableSpec {
  const char* title;      // e.g. "Building levers list:"
  const char* file_name;  // e.g. "LeverPrototypes.txt", read from the current directory
  HeaderKind header;
};

// Runs the loop over `table`, calling `each_row` once per named row in row
// order; `begin_rows`, when given, learns the number of rows first. 1 when the
// table was read, 0 when it could not be (a table that exists is then counted
// in the run's failed tables) or the run stopped. The rows go through
// `converter`, hivecast's conversion linked into the builder when null.
// `columns`, when given, are the keys of the columns the rows are read by:
// a table with rows whose header names none of them fails (see
// buildlib/header_columns.h).
int BuildTable(RunContext& run, const TableSpec& table, FunctionRef<void(const Row&)> each_row,
               FunctionRef<void(size_t)> begin_rows = {}, Converter* converter = nullptr,
               std::span<const std::string> columns = {});

// The records of a list with one record per row, each filled from its row
// alone: `fill` fills the record of the index-th row handed on (from 0, in
// row order), reading nothing but the row and writing nothing but that
// record, so that the rows of a large table may be read on two threads at
// once (see later_rows.h); `clear` empties a record, to be filled again.
// `begin` learns the number of records first.
// `columns` are the keys of the columns the records read (as for BuildTable).
struct RecordRows {
  FunctionRef<void(size_t)> begin;
  FunctionRef<void(size_t, const Row&)> fill;
  FunctionRef<void(size_t)> clear;
  std::span<const std::string> columns;
};

// The loop of BuildTable over rows that fill `records`.
int BuildRecords(RunContext& run, const TableSpec& table, const RecordRows& records);

// A table read straight from its text, told to `sink` as the loop tells a
// converted one: its title, one "." per record and a line break.
void TellTableRead(MessageSink& sink, const char* title, size_t records);

// What a table read ahead of its turn gives when it could not be read (its
// step then reads it in its turn and says why); otherwise its records.
inline constexpr ptrdiff_t kNotReadAhead = -1;

// The loop's first steps, for tables a builder reads line by line itself:
// prints the title, loads the file and reads its header. 1 when `file` is
// ready for its rows, `header` naming their columns; 0 when the table is
// missing or, counted in the run's failed tables, could not be read.
int OpenTable(RunContext& run, const TableSpec& table, TableFile* file, TableHeader* header);

// A list with one record per row, in row order, each filled by `fill`
// (row, record). On failure the list is left as it was.
template <class Record, class Fill>
int BuildList(RunContext& run, const TableSpec& table, std::vector<Record>* list, Fill fill) {
  std::vector<Record> records;
  auto each_row = [&](const Row& row) {
    records.emplace_back();
    fill(row, records.back());
  };
  auto begin_rows = [&](size_t rows) { records.reserve(rows); };
  const std::vector<std::string> columns = ColumnKeysOf<Record>();
  int ok = BuildTable(run, table, each_row, begin_rows, nullptr, columns);
  if (ok) *list = std::move(records);
  return ok;
}

// A list whose records are filled from their declarations alone.
template <class Record>
int BuildList(RunContext& run, const TableSpec& table, std::vector<Record>* list) {
  std::vector<Record> records;
  const std::vector<std::string> columns = ColumnKeysOf<Record>();
  int ok = BuildRecords(run, table,
                        {.begin = [&](size_t rows) { records.resize(rows); },
                         .fill = [&](size_t index, const Row& row) { FillRecord(row, records[index]); },
                         .clear = [&](size_t index) { records[index] = Record(); },
                         .columns = columns});
  if (ok) *list = std::move(records);
  return ok;
}

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_LOOP_H_
