// Reading a converted table back: a registry file of the levers table's shape
// (a name, numbers, texts and a list of texts per row, every cell stored as
// a text, as the converter stores it) read section by section. The cases
// separate what every builder pays per table: putting the sections in row
// order, looking a value up by key, and filling declared records from rows
// with the warnings' bookkeeping on, as the table loop does.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "buildlib/column_keys.h"
#include "buildlib/file_registry.h"
#include "buildlib/record_fields.h"
#include "buildlib/registry_rows.h"
#include "buildlib/run_context.h"
#include "buildlib/table_row.h"
#include "buildlib/table_warnings.h"
#include "hivecast/registry_writer.h"

namespace {

using buildlib::CFileRegistry;

// One lever row as a record; FillRecord sets only the fields that Describe declares.
struct Lever {
  std::string name;
  std::array<float, 4> places{};
  float scale = 0.0f;
  int32_t ticks = 0;
  std::string material;
  std::string sound;
  std::vector<std::string> tags;

  // Declares each field with its field number, its column name and a cell built from that column
  // name; the field numbers here run 0 and 3 to 7.
  void Describe(buildlib::FieldVisitor& v) {
    using buildlib::Declare;
    Declare(v, 0, "Name", name, buildlib::TextCell("Name", ""));
    Declare(v, 3, "Scale", scale, buildlib::RealCell("Scale", 1.0f));
    Declare(v, 4, "Switch Time", ticks, buildlib::IntCell("Switch Time", 30));
    Declare(v, 5, "Material", material, buildlib::TextCell("Material", "wood"));
    Declare(v, 6, "Switch Sound", sound, buildlib::TextCell("Switch Sound", ""));
    Declare(v, 7, "Tags", tags, buildlib::TextListCell("Tags"));
  }
};

// A registry file of `rows` lever rows on disk, removed at the end.
class LeverRegistry {
 public:
  // Builds the registry in memory with one section per row, writes it to a file in the current
  // directory and opens it from there, so reads go through the file.
  explicit LeverRegistry(size_t rows) : path_("registry_read_bench.reg") {
    hivecast::RegistryWriter writer;
    // Both arguments grow with the row count: 6000 rows give 48,000 and 1,200,000.
    writer.Reserve(rows * 8, rows * 200);
    for (size_t i = 0; i < rows; ++i) {
      const std::string n = std::to_string(i);
      writer.AddSection("Lever" + n);
      // Every value is added as text, the numbers included, as the converter stores them.
      writer.AddText("Name", "Lever" + n);
      writer.AddText("Scale", "1." + n);
      writer.AddText("Switch Time", n);
      writer.AddText("Material", "iron");
      writer.AddText("Switch Sound", "sounds/lever" + n + ".wav");
      writer.AddText("Tags", "metal, wall, " + n);
      writer.AddText("SortOrderID", n);
      names_.push_back("Lever" + n);
    }
    std::string bytes, error;
    // If the build or the file fails, the constructor returns with registry_ unopened and rows_
    // empty.
    if (!writer.Build(&bytes, &error)) return;
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (file == nullptr) return;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The registry is opened only when every byte was written and the close succeeded, so a short
    // file is never read.
    if (std::fclose(file) == 0 && written) registry_.Open(path_);
    for (size_t i = 0; i < rows; ++i) rows_.Add(static_cast<int>(i + 2), names_[i]);
  }
  // The registry is closed before its file is removed.
  ~LeverRegistry() {
    registry_.Close();
    std::remove(path_.c_str());
  }
  const CFileRegistry& registry() const { return registry_; }
  const buildlib::RegistryRows& rows() const { return rows_; }

 private:
  std::string path_;
  std::vector<std::string> names_;
  CFileRegistry registry_;
  buildlib::RegistryRows rows_;
};

// Times only putting the sections in row order; the two vectors are reused from one iteration to
// the next.
void BM_SortSections(benchmark::State& state) {
  LeverRegistry file(static_cast<size_t>(state.range(0)));
  std::vector<CFileRegistry::Section> sections;
  std::vector<int> lines;
  for (auto _ : state) {
    file.rows().GetSortedSections(file.registry(), &sections, &lines);
    benchmark::DoNotOptimize(sections.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LookUpValues(benchmark::State& state) {
  LeverRegistry file(static_cast<size_t>(state.range(0)));
  // The sections are listed once, outside the timed loop, so the loop times only the two lookups
  // per section.
  const std::vector<CFileRegistry::Section> sections = file.registry().Sections();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& section : sections) {
      sum += file.registry().GetInt(section, "Switch Time", 0);
      std::string_view text;
      // When the key is missing, nothing is added for it.
      if (file.registry().GetRawText(section, "Switch Sound", &text)) sum += text.size();
    }
    benchmark::DoNotOptimize(sum);
  }
  // Two lookups per row, so 6000 rows count as 12,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_FillRecords(benchmark::State& state) {
  LeverRegistry file(static_cast<size_t>(state.range(0)));
  std::vector<CFileRegistry::Section> sections;
  std::vector<int> lines;
  // Sorting is done once, before timing: only filling the records is measured.
  file.rows().GetSortedSections(file.registry(), &sections, &lines);
  for (auto _ : state) {
    // A fresh run, warnings and column keys each iteration, so no bookkeeping carries over from
    // the last one.
    buildlib::RunContext run;
    buildlib::TableWarnings warnings("Levers.txt", run);
    warnings.SetHeader({"Name", "Scale", "Switch Time", "Material", "Switch Sound", "Tags"}, 1);
    buildlib::ColumnKeys keys;
    std::vector<Lever> levers(sections.size());
    for (size_t i = 0; i < sections.size(); ++i) {
      // Each row carries its line number, so a warning can name the line it came from.
      const buildlib::Row row(run, file.registry(), sections[i], &warnings, lines[i], "Levers.txt",
                              &keys);
      buildlib::FillRecord(row, levers[i]);
    }
    benchmark::DoNotOptimize(levers.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each case runs at 6000 and at 65000 rows.
BENCHMARK(BM_SortSections)->Arg(6000)->Arg(65000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUpValues)->Arg(6000)->Arg(65000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRecords)->Arg(6000)->Arg(65000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
