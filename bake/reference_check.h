// The references across tables (references.h) checked on a run's jobs: on
// the tables exactly as the builders were given them (after --scrub), never
// on the data folder as it may stand by now. A check has them staged in its
// scratch folder already; a build under --strict stages them for the check.
// The tables of a builder that was skipped are neither checked nor needed.
#ifndef BAKE_BAKE_REFERENCE_CHECK_H_
#define BAKE_BAKE_REFERENCE_CHECK_H_

#include <string>
#include <vector>

#include "bake/builder_job.h"
#include "bake/references.h"

namespace bake {

// Writes every present builder's tables under `root`/<folder>/tables.
void StageTables(const std::string& root, const std::vector<Job>& jobs);

// The findings on the tables staged under `root`/<folder>/tables.
std::vector<ReferenceFinding> CheckStagedReferences(const std::string& root,
                                                    const std::vector<Job>& jobs);

}  // namespace bake

#endif  // BAKE_BAKE_REFERENCE_CHECK_H_
