// The container's check: any bytes read as a database of one kind through
// its declared records, written again, read again and written again give the
// same bytes the second time; a written database is always read back whole.
#include <string>

#include "buildlib/builder_frame.h"
#include "buildlib/chunk_archive.h"
#include "buildlib/record_archive.h"
#include "buildlib/streams.h"
#include "creaturebake/unit_database.h"
#include "fuzz/parser_checks.h"
#include "gearbake/item_database.h"
#include "journalbake/quest_database.h"
#include "magicbake/spell_database.h"
#include "speechbake/ack_records.h"
#include "switchbake/lever_database.h"
#include "talentbake/perks_database.h"
#include "trailbake/prints_database.h"

namespace fuzz {

namespace {

// The quest journal's two lists, without the builder that parses them.
struct QuestLists {
  std::vector<journalbake::Briefing> briefings;
  std::vector<journalbake::Quest> quests;
  void Describe(buildlib::FieldVisitor& v) {
    buildlib::Declare(v, 1, "Briefings", briefings);
    buildlib::Declare(v, 2, "Quests", quests);
  }
};

template <class Database>
std::string Write(Database& database) {
  buildlib::MemoryStream stream;
  buildlib::ChunkArchive archive;
  archive.Open(stream, /*reading=*/false, /*version=*/1);
  buildlib::SerializeRecord(archive, database);
  archive.Close(stream);
  return std::string(reinterpret_cast<const char*>(stream.data()), stream.GetSize());
}

template <class Database>
Database Read(const std::string& bytes) {
  Database database;
  buildlib::ReadDatabase(bytes, [&](buildlib::ChunkArchive& archive) {
    buildlib::SerializeRecord(archive, database);
  });
  return database;
}

template <class Database>
std::string CheckFixpoint(const std::string& bytes) {
  Database first = Read<Database>(bytes);
  const std::string once = Write(first);
  Database second = Read<Database>(once);
  const std::string twice = Write(second);
  if (once != twice) return "written, read and written again, the database changed";
  return std::string();
}

struct DatabaseKind {
  const char* name;
  std::string (*check)(const std::string& bytes);
};

constexpr DatabaseKind kKinds[] = {
    {"levers", CheckFixpoint<switchbake::LeverDatabase>},
    {"perks", CheckFixpoint<talentbake::PerksDatabase>},
    {"items", CheckFixpoint<gearbake::ItemDatabase>},
    {"prints", CheckFixpoint<trailbake::PrintsDatabase>},
    {"units", CheckFixpoint<creaturebake::UnitDatabase>},
    {"spells", CheckFixpoint<magicbake::SpellDatabase>},
    {"acks", CheckFixpoint<speechbake::AckRecords>},
    {"quests", CheckFixpoint<QuestLists>},
};
constexpr size_t kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

}  // namespace

std::string CheckDatabaseReader(const uint8_t* data, size_t size) {
  if (size == 0) return std::string();
  const DatabaseKind& kind = kKinds[data[0] % kKindCount];
  const std::string fault =
      kind.check(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  return fault.empty() ? fault : std::string(kind.name) + ": " + fault;
}

}  // namespace fuzz
