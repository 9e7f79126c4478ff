// WorkInHand: what a builder run is working on, so that a run that runs out
// of memory can say where it was, in the builders' located form:
//
//   Skills.txt: error: out of memory while reading the table; no database was written
//   out/perks.pdb: error: out of memory while writing the database; no database was written
//
// The frame keeps one for the run and ends the run with kOutOfMemoryStatus
// and this message when an allocation fails on the run's own thread; the
// helper threads hand their shortages to it (platform/helper_thread.h). The
// database is written whole or not at all, so an older one stays as it was.
#ifndef BAKE_BUILDLIB_WORK_IN_HAND_H_
#define BAKE_BUILDLIB_WORK_IN_HAND_H_

#include <string>
#include <string_view>

namespace buildlib {

// The exit status of a run that ran out of memory.
constexpr int kOutOfMemoryStatus = 1;

class WorkInHand {
 public:
  // Before any file is at hand, the message names `program`.
  explicit WorkInHand(std::string_view program) : file_(program) {}

  // The run works on the table `file_name` now.
  void Reading(std::string_view file_name) {
    Set(file_name, "reading the table");
    table_ = file_name;
  }
  // The run writes the database at `path` now.
  void WritingDatabase(std::string_view path) { Set(path, "writing the database"); }
  // The run writes another file at `path` now, which `what` names ("the registry file").
  void Writing(std::string_view path, std::string_view what);

  // The line that ends a run out of memory.
  std::string OutOfMemoryMessage() const;
  // The table the shortage came in; empty when it came elsewhere.
  const std::string& table() const { return table_; }

 private:
  void Set(std::string_view file, std::string_view doing) {
    file_ = file;
    doing_ = doing;
    table_.clear();
  }

  std::string file_;
  std::string doing_;  // empty before anything is at hand
  std::string table_;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_WORK_IN_HAND_H_
