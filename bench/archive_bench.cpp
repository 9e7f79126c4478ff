// Writing and reading a large database through the chunked container: the
// shape of the items database at 60,000 rows in each of its six lists (a name,
// texts, numbers and fixed blocks per record). Reading it back should cost
// about what writing it costs: each lookup resumes where the last one ended.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "buildlib/record_archive.h"
#include "container/database_file.h"

namespace {

struct Item {
  std::string name;
  std::string typeName;
  int32_t typeIndex = 0;
  std::array<float, 7> damage{};
  float price = 0;
  float weight = 0;
  uint32_t shopMask = 0;
  std::array<int8_t, 8> skills{};
  std::vector<std::string> tags;

  void Describe(buildlib::FieldVisitor& v) {
    using buildlib::Declare;
    Declare(v, 0, "Name", name);
    Declare(v, 1, "Type", typeName);
    Declare(v, 2, "Type Index", typeIndex);
    Declare(v, 7, "Price", price);
    Declare(v, 8, "Weight", weight);
    Declare(v, 14, "Shop Mask", shopMask);
    Declare(v, 21, "Damage", damage);
    Declare(v, 28, "Skills", skills);
    Declare(v, 30, "Tags", tags);
  }
};

struct Items {
  std::array<std::vector<Item>, 6> lists;
  void Describe(buildlib::FieldVisitor& v) {
    static const char* const kNames[] = {"A", "B", "C", "D", "E", "F"};
    for (size_t i = 0; i < lists.size(); ++i) {
      buildlib::Declare(v, static_cast<uint8_t>(i + 1), kNames[i], lists[i]);
    }
  }
};

Items MakeItems(size_t per_list) {
  Items items;
  for (auto& list : items.lists) {
    list.resize(per_list);
    for (size_t i = 0; i < per_list; ++i) {
      list[i].name = "item " + std::to_string(i);
      list[i].typeName = "sword";
      list[i].typeIndex = static_cast<int32_t>(i % 7);
      list[i].price = static_cast<float>(i);
      list[i].tags = {"a", "b"};
    }
  }
  return items;
}

std::string Write(Items& items) {
  return container::DatabaseBytes(
      1, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, items); });
}

void BM_WriteItems(benchmark::State& state) {
  Items items = MakeItems(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::string out = Write(items);
    benchmark::DoNotOptimize(out.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 6);
}

// The container's readers refuse top-level chunks of 10,000,001 bytes or
// more, so a database that large is read with the limit lifted, as the
// inspector does.
void BM_ReadItems(benchmark::State& state) {
  Items items = MakeItems(static_cast<size_t>(state.range(0)));
  const std::string file = Write(items);
  for (auto _ : state) {
    Items back;
    container::ReadDatabase(
        file, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, back); },
        UINT32_MAX);
    benchmark::DoNotOptimize(back.lists[5].size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 6);
}

BENCHMARK(BM_WriteItems)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadItems)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
