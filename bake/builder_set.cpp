// The builder list as data: program, folder, tables and database of each.
#include "bake/builder_set.h"

#include <array>

namespace bake {

namespace {

using namespace std::string_view_literals;

constexpr std::array kTalentTables = {"Skills.txt"sv, "Perks.txt"sv};
constexpr std::array kGearTables = {"Materials.txt"sv,  "Weapons.txt"sv,    "Armors.txt"sv,
                                    "QuickItems.txt"sv, "QuestItems.txt"sv, "LootItems.txt"sv};
constexpr std::array kCreatureTables = {"NPCs.txt"sv, "MonstersPrototypes.txt"sv,
                                        "RaceModels.txt"sv, "HitLocations.txt"sv};
constexpr std::array kMagicTables = {"SpellModifiers.txt"sv, "SpellPrototypes.txt"sv,
                                     "S_Spells.txt"sv, "S_Armors.txt"sv, "S_Weapons.txt"sv};
constexpr std::array kTrailTables = {"BloodPrints.txt"sv, "FootPrints.txt"sv, "FirePrints.txt"sv};
constexpr std::array kSwitchTables = {"LeverPrototypes.txt"sv};
constexpr std::array kSpeechTables = {"HeroAcks.txt"sv,    "HeroBored.txt"sv,
                                      "HeroNotifies.txt"sv, "HeroRefuses.txt"sv,
                                      "Scenario.txt"sv,     "UnitPrototypes.txt"sv,
                                      "UnitRaces.txt"sv,    "NPCs.txt"sv};
constexpr std::array kJournalTables = {"Briefing.txt"sv, "Quests.txt"sv};

constexpr std::array kBuilders = {
    BuilderInfo{"talentbake", "talentbake", kTalentTables, "perks.pdb", true},
    BuilderInfo{"gearbake", "gearbake", kGearTables, "items.idb", true},
    BuilderInfo{"creaturebake", "creaturebake", kCreatureTables, "units.udb", true},
    BuilderInfo{"magicbake", "magicbake", kMagicTables, "spells.sdb", true},
    BuilderInfo{"trailbake", "trailbake", kTrailTables, "prints.db", true},
    BuilderInfo{"switchbake", "switchbake", kSwitchTables, "levers.ldb", true},
    BuilderInfo{"speechbake", "speechbake", kSpeechTables, "acks.db", false},
    BuilderInfo{"journalbake", "journalbake", kJournalTables, "quests.qdb", false},
};

}  // namespace

std::span<const BuilderInfo> Builders() { return kBuilders; }

}  // namespace bake
