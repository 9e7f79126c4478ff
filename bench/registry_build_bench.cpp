// The converter's halves on a lever table's shape at 65,535 rows (nine keys a
// row, names differing only in their digits): the rows written as INI text,
// hivecast turning that text into a registry file (in place and through a
// RegistryWriter), and the rows turned into a registry without their text, as
// the builders convert. The registry goes to a sink that discards it, so what
// is timed is the reading and laying out.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/table_cells.h"
#include "buildlib/table_sections.h"
#include "hivecast/ini_conversion.h"
#include "hivecast/ini_reader.h"
#include "hivecast/ini_registry.h"
#include "hivecast/registry_writer.h"

namespace {

constexpr int kRows = 65535;

const std::vector<std::string>& Columns() {
  static const std::vector<std::string> columns = {
      "Name", "Place1", "Place2", "Scale", "Switch Time", "Material", "Switch Sound",
      "Lever Description"};
  return columns;
}

std::string RowLine(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "Lever%05d", i);
  return std::string(name) + "\t" + std::to_string(i % 7) + ".5, " + std::to_string(i % 5) + ".25\t" +
         std::to_string(i % 3) + ", " + std::to_string(i % 11) + "\t1." + std::to_string(i % 10) + "\t0." +
         std::to_string(i % 9 + 1) + "\tIron\tlever_" + std::to_string(i % 13) + "\tLever number " +
         std::to_string(i) + ", generated.";
}

// The table's rows, as the builders hand them to the converter.
class LeverTable {
 public:
  LeverTable() {
    for (int i = 1; i <= kRows; ++i) lines_.push_back(RowLine(i));
  }
  void AddTo(buildlib::TableSections* sections) const {
    std::vector<std::string_view> cells;
    for (const std::string& line : lines_) {
      buildlib::SplitCells(line, &cells);
      sections->Add(line, cells);
    }
  }

 private:
  std::vector<std::string> lines_;
};

const LeverTable& Table() {
  static const LeverTable table;
  return table;
}

const std::string& TableIni() {
  static const std::string text = [] {
    platform::LargeBuffer buffer;
    buildlib::TableSections sections(Columns());
    Table().AddTo(&sections);
    hivecast::WriteIniText(sections, &buffer);
    return std::string(buffer.view());
  }();
  return text;
}

void BM_IniTextWriteRows(benchmark::State& state) {
  buildlib::TableSections sections(Columns());
  Table().AddTo(&sections);
  platform::LargeBuffer text;
  for (auto _ : state) {
    text.clear();
    hivecast::WriteIniText(sections, &text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_IniTextWriteRows)->Unit(benchmark::kMillisecond);

// Places and writes what `registry` has read; false after telling the
// benchmark why not.
bool PlaceAndWrite(hivecast::IniRegistry& registry, benchmark::State& state) {
  std::string error;
  if (!registry.Place(&error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  size_t written = 0;
  hivecast::RegistrySink sink([&written](const char*, size_t size) {
    written += size;
    return true;
  });
  registry.Write(&sink);
  sink.Finish();
  benchmark::DoNotOptimize(written);
  return true;
}

void BM_RegistryFromRows(benchmark::State& state) {
  buildlib::TableSections sections(Columns());
  Table().AddTo(&sections);
  for (auto _ : state) {
    hivecast::IniRegistry registry;
    std::vector<hivecast::RepeatedSection> repeated;
    registry.Read(sections, &repeated);
    if (!PlaceAndWrite(registry, state)) return;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RegistryFromRows)->Unit(benchmark::kMillisecond);

void BM_RegistryInPlace(benchmark::State& state) {
  const std::string& text = TableIni();
  for (auto _ : state) {
    hivecast::IniRegistry registry;
    std::vector<hivecast::RepeatedSection> repeated;
    std::string error;
    if (!registry.Read(text, &repeated, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    if (!PlaceAndWrite(registry, state)) return;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RegistryInPlace)->Unit(benchmark::kMillisecond);

void BM_RegistryThroughWriter(benchmark::State& state) {
  const std::string& text = TableIni();
  for (auto _ : state) {
    hivecast::RegistryWriter writer;
    std::vector<hivecast::RepeatedSection> repeated;
    std::string error;
    std::string bytes;
    if (!hivecast::ReadIni(text, &writer, &repeated, &error) || !writer.Build(&bytes, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RegistryThroughWriter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
