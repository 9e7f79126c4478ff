// The converter's two halves on a lever table's shape at 65,535 rows (nine
// keys a row, names differing only in their digits): the builder writing the
// rows as INI text, and hivecast turning that text into a registry file, in
// place and through a RegistryWriter. The registry goes to a sink that
// discards it, so what is timed is the reading and laying out.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/ini_text.h"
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

std::vector<std::string> RowCells(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "Lever%05d", i);
  return {name,
          std::to_string(i % 7) + ".5, " + std::to_string(i % 5) + ".25",
          std::to_string(i % 3) + ", " + std::to_string(i % 11),
          "1." + std::to_string(i % 10),
          "0." + std::to_string(i % 9 + 1),
          "Iron",
          "lever_" + std::to_string(i % 13),
          "Lever number " + std::to_string(i) + ", generated."};
}

const std::string& TableIni() {
  static const std::string text = [] {
    platform::LargeBuffer buffer;
    buildlib::IniText ini(&buffer);
    for (int i = 1; i <= kRows; ++i) {
      const std::vector<std::string> row = RowCells(i);
      std::vector<std::string_view> cells(row.begin(), row.end());
      ini.WriteRow(Columns(), &cells);
    }
    return std::string(buffer.view());
  }();
  return text;
}

void BM_IniTextWriteRows(benchmark::State& state) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= kRows; ++i) rows.push_back(RowCells(i));
  platform::LargeBuffer text;
  for (auto _ : state) {
    text.clear();
    buildlib::IniText ini(&text);
    for (const std::vector<std::string>& row : rows) {
      std::vector<std::string_view> cells(row.begin(), row.end());
      ini.WriteRow(Columns(), &cells);
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_IniTextWriteRows)->Unit(benchmark::kMillisecond);

void BM_RegistryInPlace(benchmark::State& state) {
  const std::string& text = TableIni();
  for (auto _ : state) {
    hivecast::IniRegistry registry;
    std::vector<hivecast::RepeatedSection> repeated;
    std::string error;
    if (!registry.Read(text, &repeated, &error) || !registry.Place(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    size_t written = 0;
    hivecast::RegistrySink sink([&written](const char*, size_t size) {
      written += size;
      return true;
    });
    registry.Write(&sink);
    sink.Finish();
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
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
