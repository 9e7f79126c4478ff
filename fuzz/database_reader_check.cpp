// The container's check: any bytes read as a database of one kind through
// its declared records, written again, read again and written again give the
// same bytes the second time; a written database is always read back whole.
#include <string>

#include "buildlib/builder_frame.h"
#include "buildlib/record_archive.h"
#include "container/database_file.h"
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
  return container::DatabaseBytes(
      1, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, database); });
}

template <class Database>
Database Read(const std::string& bytes) {
  Database database;
  container::ReadDatabase(bytes, [&](buildlib::ChunkArchive& archive) {
    buildlib::SerializeRecord(archive, database);
  });
  return database;
}

template <class Database>
std::string Rewrite(const std::string& bytes) {
  Database database = Read<Database>(bytes);
  return Write(database);
}

struct DatabaseKind {
  const char* name;
  std::string (*rewrite)(const std::string& bytes);
};

constexpr DatabaseKind kKinds[] = {
    {"levers", Rewrite<switchbake::LeverDatabase>},
    {"perks", Rewrite<talentbake::PerksDatabase>},
    {"items", Rewrite<gearbake::ItemDatabase>},
    {"prints", Rewrite<trailbake::PrintsDatabase>},
    {"units", Rewrite<creaturebake::UnitDatabase>},
    {"spells", Rewrite<magicbake::SpellDatabase>},
    {"acks", Rewrite<speechbake::AckRecords>},
    {"quests", Rewrite<QuestLists>},
};
constexpr size_t kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

}  // namespace

std::string RewriteDatabase(const uint8_t* data, size_t size) {
  if (size == 0) return std::string();
  return kKinds[data[0] % kKindCount].rewrite(
      std::string(reinterpret_cast<const char*>(data + 1), size - 1));
}

std::string CheckDatabaseReader(const uint8_t* data, size_t size) {
  if (size == 0) return std::string();
  const std::string once = RewriteDatabase(data, size);
  std::string again(1, static_cast<char>(data[0]));
  again += once;
  const std::string twice =
      RewriteDatabase(reinterpret_cast<const uint8_t*>(again.data()), again.size());
  if (once != twice)
    return std::string(kKinds[data[0] % kKindCount].name) +
           ": written, read and written again, the database changed";
  return std::string();
}

}  // namespace fuzz
