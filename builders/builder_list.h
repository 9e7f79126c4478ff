// The toolkit's builders, every one's kind in one list, generated from
// builders/builders.txt. The inspector, the fuzz checks and the test suites
// that run every builder read it, so that a new builder is its folder and one
// line in that file.
#ifndef BAKE_BUILDERS_BUILDER_LIST_H_
#define BAKE_BUILDERS_BUILDER_LIST_H_

#include <span>
#include <string_view>

#include "buildlib/builder_kind.h"

namespace builders {

// Every builder, in the order of builders/builders.txt.
std::span<const buildlib::BuilderKind> Builders();

// The builder whose program is `program`, or null.
const buildlib::BuilderKind* FindBuilder(std::string_view program);

}  // namespace builders

#endif  // BAKE_BUILDERS_BUILDER_LIST_H_
