// The hot pieces of the direct-table builders at the size of a large run:
// cutting a mapped table into lines and its lines into cells, taking a
// speech table's lines into their groups, and writing the quests list, whose
// records are made from their lines only as they are written (most of that
// time is the container's writing). The whole programs are timed by
// bench/speechbake.py and bench/compare_builds.py.
#include <benchmark/benchmark.h>

#include <array>
#include <iostream>
#include <cstddef>
#include <string>
#include <string_view>

#include "buildlib/console_sink.h"
#include "buildlib/record_archive.h"
#include "buildlib/table_cells.h"
#include "buildlib/table_file.h"
#include "container/database_file.h"
#include "directtable/program_frame.h"
#include "journalbake/quest_database.h"
#include "speechbake/ack_database.h"

namespace {

constexpr char kSpeechHeader[] = "Name\tSituation\tSound\tWeight\tSubtitle\tAnimation\r\n";
constexpr const char* kSituations[] = {"Selection", "Move", "Attack", "Cast", "Loot", "Bored"};

// A speech table of `lines` lines, 300 speakers in turn, CR LF line ends.
std::string SpeechTable(size_t lines) {
  std::string text = kSpeechHeader;
  for (size_t i = 0; i < lines; ++i) {
    const std::string speaker = "Hero" + std::to_string(i * 7919 % 300);
    text += speaker + "\t" + kSituations[i % std::size(kSituations)] + "\t" + speaker + "_" +
            std::to_string(i % 100) + "\t" + std::to_string(i % 3 + 1) + "\tstay close now\t\r\n";
  }
  return text;
}

// A quests table of `lines` lines with texts and short lists.
std::string QuestTable(size_t lines) {
  std::string text = "Quest\tReward\tExperience\tItems\tText\tGivers\tTargets\tZones\tNext\tFailures\tFlags\r\n";
  for (size_t i = 0; i < lines; ++i) {
    const std::string n = std::to_string(i);
    text += "Quest" + n + "\t" + std::to_string(i % 1000) + "\t250\tItem1,Item" + n + "\tthe road is long\tNpc" +
            n + "\t\tZone3\tQuest" + std::to_string(i + 1) + "\t\t" + std::to_string(i % 8) + "\r\n";
  }
  return text;
}

void BM_MappedLines(benchmark::State& state) {
  const std::string text = SpeechTable(static_cast<size_t>(state.range(0)));
  buildlib::TableFile table;
  table.Take("HeroAcks.txt", text, buildlib::kDirectTableFile);
  for (auto _ : state) {
    table.Rewind();
    std::string_view line;
    size_t bytes = 0;
    while (table.NextLine(&line)) bytes += line.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_CutCells(benchmark::State& state) {
  const std::string text = SpeechTable(static_cast<size_t>(state.range(0)));
  buildlib::TableFile table;
  table.Take("HeroAcks.txt", text, buildlib::kDirectTableFile);
  std::array<std::string_view, 21> cells;
  for (auto _ : state) {
    table.Rewind();
    std::string_view line;
    size_t count = 0;
    while (table.NextLine(&line)) count += buildlib::CutCells(line, cells);
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Parsing only: the lines go into their speakers' situations.
void BM_TakeSpeechLines(benchmark::State& state) {
  const std::string text = SpeechTable(static_cast<size_t>(state.range(0)));
  const directtable::TableStep step = {"HeroAcks.txt", speechbake::kHeroTable};
  for (auto _ : state) {
    buildlib::TableFile table;
    table.Take("HeroAcks.txt", text, buildlib::kDirectTableFile);
    speechbake::AckDatabase database;
    benchmark::DoNotOptimize(database.ParseTable(step, &table, buildlib::ProcessConsole()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Parsing one table of `step` and writing its database into memory.
template <class Database>
void WriteDatabase(benchmark::State& state, const std::string& text, const directtable::TableStep& step) {
  for (auto _ : state) {
    buildlib::TableFile table;
    table.Take(step.file_name, text, buildlib::kDirectTableFile);
    Database database;
    database.ParseTable(step, &table, buildlib::ProcessConsole());
    const std::string bytes =
        container::DatabaseBytes(1, [&](buildlib::ChunkArchive& archive) { database.WriteLists(archive); });
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WriteAcks(benchmark::State& state) {
  WriteDatabase<speechbake::AckDatabase>(state, SpeechTable(static_cast<size_t>(state.range(0))),
                                         {"HeroAcks.txt", speechbake::kHeroTable});
}

void BM_WriteQuests(benchmark::State& state) {
  WriteDatabase<journalbake::QuestDatabase>(state, QuestTable(static_cast<size_t>(state.range(0))),
                                            {"Quests.txt", journalbake::kQuestTable});
}

BENCHMARK(BM_MappedLines)->Arg(262140)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutCells)->Arg(262140)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TakeSpeechLines)->Arg(262140)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAcks)->Arg(262140)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteQuests)->Arg(65535)->Unit(benchmark::kMillisecond);

}  // namespace

// The parsers print their progress dots on standard output, as the programs
// do; the figures go to standard error: run with >/dev/null.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::ConsoleReporter reporter;
  reporter.SetOutputStream(&std::cerr);
  reporter.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
