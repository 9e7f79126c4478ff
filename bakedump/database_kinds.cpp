#include "bakedump/database_kinds.h"

#include "creaturebake/unit_database.h"
#include "gearbake/item_database.h"
#include "journalbake/quest_database.h"
#include "magicbake/spell_database.h"
#include "platform/paths.h"
#include "speechbake/ack_records.h"
#include "switchbake/lever_database.h"
#include "talentbake/perks_database.h"
#include "trailbake/prints_database.h"

namespace bakedump {

namespace {

// One line per database of the toolkit; `make` is null until its builder
// declares it (declaring one: Kind<its struct>(name, file name)).
constexpr DatabaseKind kKinds[] = {
    Kind<talentbake::PerksDatabase>("perks", "perks.pdb"),
    Kind<gearbake::ItemDatabase>("items", "items.idb"),
    Kind<creaturebake::UnitDatabase>("units", "units.udb"),
    Kind<magicbake::SpellDatabase>("spells", "spells.sdb"),
    Kind<trailbake::PrintsDatabase>("prints", "prints.db"),
    Kind<switchbake::LeverDatabase>("levers", "levers.ldb"),
    Kind<speechbake::AckRecords>("acks", "acks.db"),
    Kind<journalbake::QuestDatabase>("quests", "quests.qdb"),
};

std::string_view BaseName(std::string_view path) { return path.substr(platform::FileNameStart(path)); }

std::string_view Extension(std::string_view name) {
  size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

}  // namespace

std::span<const DatabaseKind> Kinds() { return kKinds; }

const DatabaseKind* FindKind(std::string_view name) {
  for (const DatabaseKind& kind : kKinds) {
    if (name == kind.name) return &kind;
  }
  return nullptr;
}

const DatabaseKind* KindOfFile(std::string_view path) {
  std::string_view name = BaseName(path);
  for (const DatabaseKind& kind : kKinds) {
    if (name == kind.file_name) return &kind;
  }
  std::string_view extension = Extension(name);
  if (extension.empty()) return nullptr;
  const DatabaseKind* found = nullptr;
  for (const DatabaseKind& kind : kKinds) {
    if (Extension(kind.file_name) != extension) continue;
    if (found != nullptr) return nullptr;  // shared by two kinds: the name says nothing
    found = &kind;
  }
  return found;
}

std::string KindNames() {
  std::string names;
  for (const DatabaseKind& kind : kKinds) {
    if (kind.make == nullptr) continue;
    if (!names.empty()) names += ", ";
    names += kind.name;
  }
  return names;
}

}  // namespace bakedump
