// speechbake: compiles the speech-line tables of heroes, units and NPCs into
// acks.db. Usage: speechbake <output path>
#include "directtable/program_frame.h"
#include "speechbake/ack_database.h"
#include "speechbake/speechbake_kind.h"

namespace {

// The order in which the tables are parsed, which is the order of the lines
// within each speaker's situations.
constexpr directtable::TableStep kBuildOrder[] = {
    {"HeroAcks.txt", speechbake::kHeroTable},
    {"HeroBored.txt", speechbake::kHeroBoredTable},
    {"HeroNotifies.txt", speechbake::kHeroTable},
    {"HeroRefuses.txt", speechbake::kHeroTable},
    {"Scenario.txt", speechbake::kHeroTable},
    {"UnitPrototypes.txt", speechbake::kUnitTable},
    {"UnitRaces.txt", speechbake::kUnitTable},
    {"NPCs.txt", speechbake::kNpcTable},
};

constexpr directtable::ProgramInfo kProgram = {
    .banner = {speechbake::kKind.title, directtable::kCredits, speechbake::kKind.program},
    .database_file = speechbake::kKind.file_name,
    // Missing tables are looked for (and reported) in the kind's order.
    .check_order = speechbake::kTableFiles,
    .build_order = kBuildOrder,
};

}  // namespace

int main(int argc, char** argv) {
  speechbake::AckDatabase database;
  return directtable::RunProgram(argc, argv, kProgram, &database);
}
