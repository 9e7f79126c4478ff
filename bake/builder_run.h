// Running one builder: its tables staged in a scratch folder of its own, the
// builder started there as its own process (ended with bake when bake is
// stopped), and what came of it taken: its database, its messages with the
// user's paths, why it failed. Once it ends its tables are compared with
// what it was given (only for builders that ran, so a run with nothing to do
// costs nothing more): a table saved meanwhile, perhaps half written when it
// was read, runs the builder again on the table as it is now.
#ifndef BAKE_BAKE_BUILDER_RUN_H_
#define BAKE_BAKE_BUILDER_RUN_H_

#include <string>

#include "bake/builder_job.h"

namespace bake {

// How often a builder runs when its tables keep changing while it reads them.
inline constexpr int kMostRuns = 3;

struct BuilderRunSetting {
  std::string scratch_root;  // the builder runs in <scratch_root>/<its folder>
  std::string shown_data;    // the data folder as the user named it
  // The output folder as the user named it: for a check, "<scratch>".
  std::string shown_out;
  // A check: the database a builder wrote is reported but stays in scratch.
  bool check = false;
  bool scrub = false;        // --scrub: tables are read again the same way
};

// Runs the builder in job->work until its tables held still while it ran.
// False when bake was stopped meanwhile: then nothing of the run is kept
// (its scratch folder is removed) and nothing of it is to be shown.
bool RunBuilder(Job* job, const BuilderRunSetting& setting);

}  // namespace bake

#endif  // BAKE_BAKE_BUILDER_RUN_H_
