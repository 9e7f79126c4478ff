// The builder programs bake runs are found beside bake, then on PATH. One
// that cannot be found is a broken installation, not a failed build: bake
// stops before building anything, with one line that says where it looked.
#ifndef BAKE_BAKE_BUILDER_PROGRAMS_H_
#define BAKE_BAKE_BUILDER_PROGRAMS_H_

#include <string>

namespace bake {

// The set-up error for the programs of the builders with a folder in `data`
// that cannot be found, or "" when every one is there.
std::string MissingBuilderPrograms(const std::string& data);

}  // namespace bake

#endif  // BAKE_BAKE_BUILDER_PROGRAMS_H_
