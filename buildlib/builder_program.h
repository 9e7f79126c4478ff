// A table builder described once: its banner, its database file and its
// tables in build order. RunBuilderProgram is the whole program:
//
//   int main(int argc, char** argv) { return RunBuilderProgram(argc, argv, kSwitchbake); }
//
// The database type holds the builder's lists and declares them as fields
// (`void Describe(FieldVisitor&)`, one record list per list id), so saving it
// is writing one declared record. Each table step builds one list.
#ifndef BAKE_BUILDLIB_BUILDER_PROGRAM_H_
#define BAKE_BUILDLIB_BUILDER_PROGRAM_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "buildlib/builder_frame.h"
#include "buildlib/record_archive.h"
#include "buildlib/table_loop.h"
#include "platform/worker.h"

namespace buildlib {

// How a step reads its table: through the converter, which places a
// registry the run may keep as its last, or straight from its text.
enum class TableRead : uint8_t { kConverted, kDirect };

template <class Database>
struct ListStep {
  TableSpec table;
  // Builds one list; 1 when the table was read, 0 when it was skipped.
  int (*build)(RunContext& run, Database& database, const TableSpec& table);
  TableRead read = TableRead::kConverted;
  // For a table read straight from its text, when given: reads it into its
  // list ahead of its turn, saying nothing, while the converted tables are
  // built. It gives the number of records, and the step in its turn only
  // tells them (TellTableRead); or kNotReadAhead, and `build` reads the
  // table in its turn and says why it could not. It touches no other list.
  ptrdiff_t (*read_ahead)(Database& database, const TableSpec& table) = nullptr;
};

template <class Database>
struct BuilderProgram {
  BuilderBanner banner;
  const char* database_file;  // e.g. "levers.ldb", written into the output directory
  std::span<const ListStep<Database>> tables;
};

template <class Database>
int RunBuilderProgram(int argc, char** argv, const BuilderProgram<Database>& program) {
  Database database;
  container::DatabaseImage image;
  // The lists are written apart from each other, two at a time.
  const auto write_lists = [&](ChunkArchive& archive) { SerializeRecordShared(archive, database); };
  std::vector<std::string> tables;
  // No step after the last converted table replaces its registry, which the
  // run can therefore begin to write as soon as it is placed.
  const ListStep<Database>* last_converted = nullptr;
  for (const ListStep<Database>& step : program.tables) {
    tables.emplace_back(step.table.file_name);
    if (step.read == TableRead::kConverted) last_converted = &step;
  }
  return RunBuilder(
      argc, argv, program.banner,
      [&](RunContext& run, WorkInHand& work) {
        const std::span<const ListStep<Database>> steps = program.tables;
        // The tables read straight from their text are read on a worker,
        // in order, from the start.
        std::vector<ptrdiff_t> read_ahead(steps.size(), kNotReadAhead);
        // Once it ran out of memory, the tables it did not read are read in
        // their turn.
        platform::Worker reader(platform::Urgency::kWantedLater);
        if (std::any_of(steps.begin(), steps.end(), [](const auto& step) { return step.read_ahead; })) {
          reader.Start([&] {
            for (size_t i = 0; i < steps.size(); ++i) {
              if (steps[i].read_ahead) read_ahead[i] = steps[i].read_ahead(database, steps[i].table);
            }
          });
        }
        for (size_t i = 0; i < steps.size(); ++i) {
          // A stopped run works on no further table.
          if (run.stopped()) break;
          work.Reading(steps[i].table.file_name);
          if (steps[i].read_ahead) {
            reader.Wait();
            if (read_ahead[i] != kNotReadAhead) {
              TellTableRead(run.sink(), steps[i].table.title, static_cast<size_t>(read_ahead[i]));
              continue;
            }
          }
          // The next converted table is prepared while this one is built.
          const bool converted_after = i + 1 < steps.size() && steps[i + 1].read == TableRead::kConverted;
          run.set_table_after(converted_after ? &steps[i + 1].table : nullptr);
          run.set_last_table(&steps[i] == last_converted);
          steps[i].build(run, database, steps[i].table);
        }
      },
      [&]() { image = container::SerializeDatabase(kDatabaseVersion, write_lists); },
      [&](MessageSink& sink, const std::string& output_directory) {
        if (!image.built()) image = container::SerializeDatabase(kDatabaseVersion, write_lists);
        return SaveDatabase(sink, output_directory, program.database_file, image);
      },
      program.database_file, std::move(tables));
}

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_BUILDER_PROGRAM_H_
