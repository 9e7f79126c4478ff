// The build state (build_state.h) as one round of a build uses it: read at
// the round's start, it tells which builders have nothing to do, gives the
// programs' hashes without reading each program again, and takes each
// database as it is moved in, saved at once, so a run that is killed never
// records a database that was not written. Builders end on several workers,
// so what they record is taken one at a time.
#ifndef BAKE_BAKE_BUILD_RECORD_H_
#define BAKE_BAKE_BUILD_RECORD_H_

#include <map>
#include <mutex>
#include <string>

#include "bake/build_state.h"
#include "bake/builder_job.h"

namespace bake {

class BuildRecord {
 public:
  // Reads the state kept at `path`, where Record saves it. "" when it was
  // read (or there was none), else why it could not be taken: then every
  // builder runs.
  std::string Load(const std::string& path);

  // The content hash of the program at `path`, read once per round (a
  // watched round sees programs rebuilt meanwhile) and hashed again only
  // when its size or time stamp changed since the state kept it.
  std::string HashOfProgram(const std::string& path);

  // Whether the database at `database` is the one the builder wrote last
  // from the same inputs: the job then takes the outcome recorded with it.
  bool TakeUnchanged(Job* job, const std::string& database) const;

  // Records the database of `bytes` the builder wrote, with its messages,
  // and saves the state. False when it could not be saved.
  bool Record(const Job& job, const std::string& bytes);

 private:
  BuildState state_;
  std::string path_;
  std::mutex mutex_;  // Record is called from the workers
  std::map<std::string, std::string> program_hashes_;  // of this round
};

}  // namespace bake

#endif  // BAKE_BAKE_BUILD_RECORD_H_
