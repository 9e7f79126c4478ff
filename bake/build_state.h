// What the last builds into an output folder were made from: for each
// builder the fingerprint of its inputs (its tables' content, its program's
// bytes, the toolkit's version, the options that change
// its output) and the database it wrote (size and content hash), with the
// messages it gave. Kept in <OUT>/.bake/state.json, replaced by a temporary
// file and a rename after each database, so a run that is killed never
// records a database that was not written. Its "format" number goes up
// whenever what a fingerprint means changes.
#ifndef BAKE_BAKE_BUILD_STATE_H_
#define BAKE_BAKE_BUILD_STATE_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bake/builder_findings.h"

namespace bake {

struct BuilderState {
  std::string inputs;         // the fingerprint of the inputs
  std::string database_hash;  // the database's content hash when it was written
  uint64_t database_size = 0;
  std::vector<std::string> messages;  // its warnings as shown (paths as in the data folder)
  std::vector<BuilderFinding> findings;  // its warnings and errors, texts as in `messages`
  std::vector<std::string> missing;   // its tables that were missing
};

// A program file's hash, kept with the size and time stamp it had: a
// program is read and hashed again only when either changed (a build or an
// install always gives it a new time stamp). Tables are always hashed.
struct ProgramStamp {
  uint64_t size = 0;
  int64_t time = 0;  // the file system's time stamp, in its own ticks
  std::string hash;
};

class BuildState {
 public:
  // Reads the file. A state that cannot be taken (unreadable, damaged in any
  // way, of another format, unreasonably large) is an empty one, so every
  // builder runs: the result then says why, in a few words ("" when the
  // state was read, or there was none).
  std::string Load(const std::string& path);
  // Writes the file whole or not at all. False when it could not.
  bool Save(const std::string& path) const;

  std::map<std::string, BuilderState> builders;
  std::map<std::string, ProgramStamp> programs;  // by path
};

}  // namespace bake

#endif  // BAKE_BAKE_BUILD_STATE_H_
