// The run of a direct-table builder, from command line to exit status.
//
// Both builders of this kind follow one sequence, the frame every builder
// shares (buildlib/builder_frame.h) with their own table loop: read every input
// table (mapped, buildlib/table_file.h), check them in the builder's checking
// order, parse them in its build order ("Building <file>:" lines), then save
// the database and leave an empty "tempreg.reg" in the current directory,
// which the tools that run after the builders expect to find. A builder supplies only its description and its
// database object.
//
// Exit statuses: a wrong argument count (the banner is shown) and a missing
// table ("Can't open file: ") end with status 0 and touch no file; these are
// the builders' long-standing statuses, kept for whatever runs them. Status 1
// is for an empty output path, a table that is not text (UTF-16, a workbook,
// a zip) or that the parser refused (then nothing at all is written), and a
// database that could not be saved. The family's own messages go to standard
// output; what it adds for the user goes to standard error: the empty output
// path, the missing tables, a table that is not text and the path of a
// database that could not be written.
#ifndef BAKE_DIRECTTABLE_PROGRAM_FRAME_H_
#define BAKE_DIRECTTABLE_PROGRAM_FRAME_H_

#include <span>

#include "buildlib/builder_frame.h"
#include "buildlib/record_archive.h"
#include "buildlib/table_file.h"
#include "directtable/input_tables.h"

namespace directtable {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

// The statuses and messages of the direct-table builders.
extern const buildlib::FrameConventions kDirectTableConventions;

// The banner lines after the title, the same for both builders.
extern const char* const kCredits[2];

// One table of the build order. `kind` is the builder's own tag telling its
// parser what the table holds.
struct TableStep {
  const char* file_name;
  int kind;
};

// The builder's database object. The tables stay mapped until the database
// is saved, so a parser may keep views of their text until WriteLists.
class Database {
 public:
  virtual ~Database() = default;
  // Every table of the build order is read: a database may begin parsing
  // them (on another thread) before their turns. The tables stay where they
  // are until the database is saved.
  virtual void BeginParsing(std::span<const TableStep> build_order, InputTables& inputs) {
    static_cast<void>(build_order);
    static_cast<void>(inputs);
  }
  // Ends any parsing begun by BeginParsing and waits for it: the frame
  // calls it on every way out of the run, before the tables are released.
  virtual void EndParsing() {}
  // Parses one table of the build order, saying its progress and what it
  // finds to `sink`. False stops the run with nothing written; the parser
  // has said why.
  virtual bool ParseTable(const TableStep& step, buildlib::TableFile* text, buildlib::MessageSink& sink) = 0;
  // Serialises the database's declared lists, once every table is parsed.
  virtual void WriteLists(buildlib::ChunkArchive& archive) = 0;
};

struct ProgramInfo {
  buildlib::BuilderBanner banner;  // title, kCredits and the program's file name
  const char* database_file;       // written into the output directory
  std::span<const char* const> check_order;
  std::span<const TableStep> build_order;
};

// Runs the builder; returns the exit status.
int RunProgram(int argc, const char* const* argv, const ProgramInfo& program, Database* database);

}  // namespace directtable

#endif  // BAKE_DIRECTTABLE_PROGRAM_FRAME_H_
