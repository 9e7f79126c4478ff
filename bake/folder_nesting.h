// Where the output folder may be: never inside a builder's folder of the
// data folder (its databases and .bake/ would land among the tables, and a
// watch would see its own writes as saves), and the data folder never
// inside the output folder, nor the same folder (bake writes into OUT, and
// never into DATA).
#ifndef BAKE_BAKE_FOLDER_NESTING_H_
#define BAKE_BAKE_FOLDER_NESTING_H_

#include <string>

namespace bake {

// The set-up error for DATA `data` and OUT `out` (absolute paths; the
// shown ones as the user gave them), or "" when they may be used.
std::string FolderNestingProblem(const std::string& data, const std::string& out,
                                 const std::string& shown_data, const std::string& shown_out);

}  // namespace bake

#endif  // BAKE_BAKE_FOLDER_NESTING_H_
