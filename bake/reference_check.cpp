// The reference check on the tables the builders were given
// (reference_check.h).
#include "bake/reference_check.h"

#include <filesystem>
#include <string_view>

#include "bake/run_files.h"

namespace bake {

namespace {

// For root "/tmp/x" and folder "gearbake" the path is "/tmp/x/gearbake/tables".
std::string StagedTables(const std::string& root, std::string_view folder) {
  return Joined(Joined(root, folder), "tables");
}

}  // namespace

void StageTables(const std::string& root, const std::vector<Job>& jobs) {
  for (const Job& job : jobs) {
    // Skipped builders and builders with no tables get no folder. Inside a folder, only present
    // tables are written, so an absent one stays absent for the check.
    if (job.status == Status::kSkipped || job.tables.empty()) continue;
    const std::string dir = StagedTables(root, job.info->folder);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (const TableInput& table : job.tables) {
      if (table.present) WriteWhole(Joined(dir, table.name), table.bytes);
    }
  }
}

std::vector<ReferenceFinding> CheckStagedReferences(const std::string& root,
                                                    const std::vector<Job>& jobs) {
  // A folder with no job, or a skipped job, gives an empty path, which the checker takes as no
  // table. Otherwise the staged path is returned even if that table was never written.
  return CheckReferences([&](std::string_view folder, std::string_view table) -> std::string {
    for (const Job& job : jobs) {
      if (job.info->folder != folder) continue;
      if (job.status == Status::kSkipped) return std::string();
      return Joined(StagedTables(root, folder), table);
    }
    return std::string();
  });
}

}  // namespace bake
