// The speech tables are parsed ahead by the worker and in their turns by the
// frame's thread, each table by whichever comes to it first, and told in
// their turns: the output, the
// statuses and the database must be those of parsing one table after the
// other, wherever a table stops the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildlib/console_sink.h"
#include "container/database_file.h"
#include "directtable/input_tables.h"
#include "speechbake/ack_database.h"
#include "speechbake/speechbake_kind.h"

namespace speechbake {
namespace {

const directtable::TableStep kOrder[] = {
    {"HeroAcks.txt", kHeroTable}, {"HeroBored.txt", kHeroBoredTable}, {"Scenario.txt", kHeroTable},
    {"UnitPrototypes.txt", kUnitTable}, {"NPCs.txt", kNpcTable},
};

struct Outcome {
  std::string out, err, database;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "out:\n" << o.out << "\nerr:\n" << o.err << "\ndatabase: " << o.database.size() << " bytes";
}

// Parses the tables in order, ahead (BeginParsing) or one after the other,
// as the frame does: a table that fails ends the run unsaved.
Outcome Build(const std::vector<std::string>& texts, bool ahead) {
  directtable::InputTables inputs;
  for (size_t i = 0; i < texts.size(); ++i) {
    inputs.emplace_back().Take(kOrder[i].file_name, texts[i], buildlib::kDirectTableFile);
  }
  Outcome outcome;
  AckDatabase database;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  if (ahead) database.BeginParsing(kOrder, inputs);
  bool ok = true;
  for (size_t i = 0; i < texts.size() && ok; ++i) {
    std::printf("Building %s:", kOrder[i].file_name);
    inputs[i].Rewind();
    buildlib::ConsoleSink console;
    ok = database.ParseTable(kOrder[i], &inputs[i], console);
    if (ok) std::printf("\n");
  }
  std::fflush(stdout);
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  if (ok) {
    outcome.database = container::DatabaseBytes(1, [&](buildlib::ChunkArchive& archive) {
      database.WriteLists(archive);
    });
  }
  return outcome;
}

std::string Lines(const std::string& speaker, const std::string& situation, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += speaker + std::to_string(i % 7) + "\t" + situation + "\tsound" + std::to_string(i) + "\t" +
            std::to_string(i % 3) + "\tsaid\t\n";
    if (i % 50 == 0) text += "\n\t\n";  // blank rows count among the lines
  }
  return text;
}

TEST(TablesAheadTest, TablesParsedAheadReadAsOneAfterAnother) {
  const std::string header = "Name\tSituation\tSound\tWeight\tSubtitle\tAnimation\n";
  const std::vector<std::string> good = {
      header + Lines("Hero", "Move", 3000) + Lines("Hero", "Attack", 500),
      "a note line\n" + header + Lines("Hero", "Bored", 800),
      header + Lines("Hero", "Move", 400),  // after the first table's in the same situations
      header + Lines("Unit", "Become Killer", 900),
      header + Lines("Npc", "While In Rest State", 700),
  };
  struct Case {
    const char* name;
    size_t table;      // the table whose line is replaced, or past the last for none
    std::string line;  // the replacement of its 100th line
  };
  const Case cases[] = {
      {"every table good", 99, ""},
      {"the first table stops the run", 0, "Hero1\tMoove\tx\t1\n"},
      {"a middle table stops the run", 2, "Hero1\tScenaria\tx\t1\n"},
      {"the last table stops the run", 4, "Npc1\t" + std::string(60, 'w') + "\tx\t1\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts = good;
    if (c.table < texts.size()) {
      std::string& text = texts[c.table];
      size_t at = 0;
      for (int line = 0; line < 100; ++line) at = text.find('\n', at) + 1;
      text.replace(at, text.find('\n', at) + 1 - at, c.line);
    }
    const Outcome in_turn = Build(texts, false);
    EXPECT_EQ(in_turn.database.empty(), c.table < texts.size()) << c.name;
    for (int run = 0; run < 5; ++run) EXPECT_EQ(Build(texts, true), in_turn) << c.name;
  }
}

}  // namespace
}  // namespace speechbake
