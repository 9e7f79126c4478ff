// Set-up errors of a bake run (exit status 2: a wrong command line, an
// unusable data or output folder, builders that cannot be found): each is
// one line on standard error; with --json the run's report is then a small
// document naming the error, so a report is printed for every outcome.
#ifndef BAKE_BAKE_SET_UP_TROUBLE_H_
#define BAKE_BAKE_SET_UP_TROUBLE_H_

#include <string>

namespace bake {

class SetUpTrouble {
 public:
  // Says "bake: <message>" on standard error and keeps the message (given
  // without the "bake: " and without a line end).
  void Say(const std::string& message);
  // The last message said; empty when none was.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// Prints {"command": "build" or "check", "exit_status": <status>, "error":
// <error>} on standard output: the report of a run that did not get to
// report on its builders (set-up trouble, or stopped).
void PrintErrorJson(bool check, int status, const std::string& error);

}  // namespace bake

#endif  // BAKE_BAKE_SET_UP_TROUBLE_H_
