// bake's scratch folders, where the builders run on copies of the tables.
// A build's lie in OUT/.bake/work; a check's, which has no OUT, is a private
// folder of the temporary folder, "bake-check-<pid>-<random>": made fresh
// for this user alone (another user cannot plant a link where it writes),
// and, when a killed check could not remove it, removed by the next check
// once the bake process named in it has ended.
#ifndef BAKE_BAKE_SCRATCH_FOLDER_H_
#define BAKE_BAKE_SCRATCH_FOLDER_H_

#include <string>

namespace bake {

// Removes a scratch folder and all in it, never following a link (a link is
// removed itself). What cannot be removed yet (on Windows a file still held
// by a process that is ending) goes at the next run.
void RemoveScratch(const std::string& folder);

// Removes the leftovers of ended checks, then creates this check's private
// folder. 0 with *path set, or the system's error code.
int MakeCheckScratch(std::string* path);

}  // namespace bake

#endif  // BAKE_BAKE_SCRATCH_FOLDER_H_
