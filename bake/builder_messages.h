// What a builder said, as the user is shown it. A builder runs in a scratch
// folder on copies of its tables, so its messages name paths the user never
// sees: they are put back as the data folder and the output folder have
// them ("talentbake/Perks.txt:3: warning: ..."). Its findings come from its
// diagnostics file (builder_findings.h), or from its lines when it wrote
// none; its own count of warnings is left out, as bake counts itself.
#ifndef BAKE_BAKE_BUILDER_MESSAGES_H_
#define BAKE_BAKE_BUILDER_MESSAGES_H_

#include <string>
#include <utility>
#include <vector>

#include "bake/builder_report.h"
#include "bake/builder_set.h"

namespace bake {

// The paths of a builder's scratch folder in its messages, and what the user
// is shown for each: its tables as the data folder has them, its table
// folder as the data folder's, its output folder as the output folder.
class ShownPaths {
 public:
  ShownPaths(const BuilderInfo& info, const std::string& tables_dir, const std::string& shown_tables,
             const std::string& out_dir, const std::string& shown_out);

  std::string operator()(std::string line) const;

 private:
  const BuilderInfo& info_;
  std::vector<std::pair<std::string, std::string>> replacements_;
};

// Sets the outcome's messages from the builder's standard error `err` and
// its findings from the diagnostics file at `diagnostics_path`, shown by `shown`.
void TakeMessages(BuilderOutcome* outcome, const std::string& err,
                  const std::string& diagnostics_path, const ShownPaths& shown);

// The last few lines a builder printed on standard output, for one that
// failed without a word on standard error.
std::vector<std::string> LastWords(const std::string& out);

}  // namespace bake

#endif  // BAKE_BAKE_BUILDER_MESSAGES_H_
