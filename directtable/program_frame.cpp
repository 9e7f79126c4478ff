#include "directtable/program_frame.h"

#include <cassert>
#include <optional>
#include <string>

#include "directtable/input_tables.h"

namespace directtable {

const buildlib::FrameConventions kDirectTableConventions = {
    .usage_lines = "        Usage:\n          {program} <output path>\n",
    .usage_status = kExitSuccess,
    // An empty directory would otherwise mean the file system's root.
    .empty_path_message = "The output path is empty: name the directory that is to receive {file}.\n",
    .empty_path_status = kExitFailure,
    .save_messages = buildlib::MessageStream::kStandardOutput,
    .write_failed_message = "Could not open source file: {reason}\n",
    // The message above names neither the file nor that it is the output.
    .write_failed_detail = "ERROR: Can't write the database \"{path}\": {reason}.\n",
    .too_large_message = "Could not save {file}: its lists take {size} bytes, and database readers "
                         "refuse {limit} bytes or more.\n",
    .save_failed_status = kExitFailure,
    // Left behind empty after a run that got as far as saving.
    .empty_file_after_save = "tempreg.reg",
    .exit_statuses = "  0    the database was written; also a wrong argument count (the banner is\n"
                     "       shown) and a table that is missing or can't be opened (nothing written)\n"
                     "  1    a table line could not be read (\"Error in line: N\"), a table is not\n"
                     "       text (UTF-16, a workbook, a zip), the output path was empty, or the\n"
                     "       database could not be written\n",
};

const char* const kCredits[2] = {
    "  Part of the bake toolkit, which compiles the game's design tables.\n",
    "  Reads its tables from the current directory by their fixed names.\n",
};

namespace {

// Ends a line of standard output and lets it out at once: a user watching a
// long table sees each finished line, while the dots within a line go out a
// block at a time.
void EndLine(buildlib::MessageSink& sink) {
  sink.Out("\n");
  sink.FlushOut();
}

// Maps and checks the inputs, then parses the tables in build order. An exit
// status when the run ends here; none when the database is to be saved.
std::optional<int> BuildTables(buildlib::MessageSink& sink, const ProgramInfo& program, Database* database,
                               InputTables& inputs, buildlib::WorkInHand& work) {
  ReadInputs(sink, program.check_order, &inputs);
  switch (CheckInputs(sink, inputs, program.banner.program)) {
    case InputsCheck::kAllRead:
      break;
    case InputsCheck::kNotAllRead:
      return kExitSuccess;
    case InputsCheck::kRefused:
      return kExitFailure;
  }

  EndLine(sink);
  database->BeginParsing(program.build_order, inputs);
  for (const TableStep& step : program.build_order) {
    work.Reading(step.file_name);
    buildlib::TableFile* input = FindInput(inputs, step.file_name);
    assert(input != nullptr && "every table of the build order is checked");
    sink.Out(std::string("Building ") + step.file_name + ":");
    input->Rewind();
    if (!database->ParseTable(step, input, sink)) {
      sink.FlushOut();
      return kExitFailure;
    }
    EndLine(sink);
  }
  return std::nullopt;
}

}  // namespace

int RunProgram(int argc, const char* const* argv, const ProgramInfo& program, Database* database) {
  assert(database != nullptr);
  const buildlib::ProgramFrame frame = {program.banner, program.database_file, &kDirectTableConventions,
                                        {program.check_order.begin(), program.check_order.end()}};
  // The tables stay mapped until the database is saved, and until no
  // thread of the database reads them any more, however the run ends.
  InputTables inputs;
  struct EndParsing {
    Database* database;
    ~EndParsing() { database->EndParsing(); }
  } end_parsing{database};
  return buildlib::RunFrame(
      argc, argv, frame, [&](buildlib::MessageSink& sink, buildlib::WorkInHand& work) {
        return BuildTables(sink, program, database, inputs, work);
      },
      [&](buildlib::MessageSink& sink, const std::string& output_directory) {
        return buildlib::SaveDatabase(sink, output_directory, program.database_file, kDirectTableConventions,
                                      [&](buildlib::ChunkArchive& archive) { database->WriteLists(archive); }) != 0;
      });
}

}  // namespace directtable
