// The input tables of a direct-table builder, each read by the one table
// reader with the direct family's rules (buildlib/table_file.h,
// kDirectTableFile): mapped whole, lines as views into the mapping.
//
// A missing, unreadable or empty file is not loaded, and neither is one that
// is not text (the reader refuses it with an error on standard error as it
// reads it); CheckInputs reports the first such table in the builder's own
// checking order. The tables stay where they were read, so views of their
// text stay valid while the list lives.
#ifndef BAKE_DIRECTTABLE_INPUT_TABLES_H_
#define BAKE_DIRECTTABLE_INPUT_TABLES_H_

#include <cstdint>
#include <deque>
#include <span>
#include <string_view>

#include "buildlib/table_file.h"

namespace directtable {

// A deque: reading a table never moves the ones read before.
using InputTables = std::deque<buildlib::TableFile>;

// Reads every table of `file_names` from the current directory, in that
// order, saying to `sink` what it finds.
void ReadInputs(buildlib::MessageSink& sink, std::span<const char* const> file_names, InputTables* inputs);

// What CheckInputs found.
enum class InputsCheck : uint8_t {
  kAllRead,   // every table is ready for its parser
  kNotAllRead,  // a table is missing, empty or could not be read
  kRefused,   // a table is not text: the run must fail, not pass for a missing table
};

// Tests the inputs in their order; at the first not loaded prints
// "Can't open file: " and its name on a line on standard output. Every
// missing table is warned of on standard error, and when none of the tables
// is there (a run in the wrong folder, most likely) one line more names the
// folder and the tables of `program`.
// All of it is said to `sink`.
InputsCheck CheckInputs(buildlib::MessageSink& sink, const InputTables& inputs, std::string_view program);

// The input named `file_name`, or null.
buildlib::TableFile* FindInput(InputTables& inputs, std::string_view file_name);

// Gives `reader` the whole text of the input named `file_name`, which must be
// among `inputs`, over the same mapping: a reader of its own for a table
// parsed on another thread, while the input's own reader is rewound in the
// table's turn.
void OpenSecondReader(InputTables& inputs, std::string_view file_name, buildlib::TableFile* reader);

}  // namespace directtable

#endif  // BAKE_DIRECTTABLE_INPUT_TABLES_H_
