// journalbake: compiles the mission briefings and quests tables into
// quests.qdb. Usage: journalbake <output path>
#include "directtable/program_frame.h"
#include "journalbake/journalbake_kind.h"
#include "journalbake/quest_database.h"

namespace {

// The order in which the tables are parsed.
constexpr directtable::TableStep kBuildOrder[] = {
    {"Briefing.txt", journalbake::kBriefingTable},
    {"Quests.txt", journalbake::kQuestTable},
};

constexpr directtable::ProgramInfo kProgram = {
    .banner = {journalbake::kKind.title, directtable::kCredits, journalbake::kKind.program},
    .database_file = journalbake::kKind.file_name,
    // Missing tables are looked for (and reported) in the kind's order.
    .check_order = journalbake::kTableFiles,
    .build_order = kBuildOrder,
};

}  // namespace

int main(int argc, char** argv) {
  journalbake::QuestDatabase database;
  return directtable::RunProgram(argc, argv, kProgram, &database);
}
