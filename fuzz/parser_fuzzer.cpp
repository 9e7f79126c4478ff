// The libFuzzer entry of one parser's target: BAKE_FUZZ_TARGET names the
// check (see parser_targets.cpp); every generated input must pass it, not
// merely leave the program alive. Built with clang when BAKE_FUZZ is on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/parser_checks.h"

namespace {

fuzz::ParserCheck Check() {
  static fuzz::ParserCheck check = [] {
    for (const fuzz::ParserTarget& target : fuzz::ParserTargets()) {
      if (std::strcmp(target.name, BAKE_FUZZ_TARGET) == 0) return target.check;
    }
    std::fprintf(stderr, "no parser check named %s\n", BAKE_FUZZ_TARGET);
    std::abort();
  }();
  return check;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string failure = Check()(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s check failed: %s\n", BAKE_FUZZ_TARGET, failure.c_str());
    std::abort();
  }
  return 0;
}
