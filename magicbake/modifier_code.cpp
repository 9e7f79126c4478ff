#include "magicbake/modifier_code.h"

#include <cstdio>

#include "buildlib/run_context.h"

namespace magicbake {

namespace {

ModifierCode StoredOrEndRun(std::string_view text, const buildlib::Row& row) {
  const std::optional<ModifierCode> code = ModifierCodeOf(text);
  if (code) return *code;
  // Only the first code too long is told: the run has stopped at it.
  if (row.run().Stop(kLongCodeStatus)) {
    std::printf("ERROR: modifier code contain more then 4 symbols.\n");
  }
  return ModifierCode{};
}

}  // namespace

std::optional<ModifierCode> ModifierCodeOf(std::string_view text) {
  if (text.size() > kModifierCodeLength) return std::nullopt;
  ModifierCode code{};
  for (size_t i = 0; i < text.size(); ++i) code[i] = static_cast<uint8_t>(text[i]);
  return code;
}

ModifierCode StoredModifierCode(const std::string& text, const buildlib::Row& row,
                                const buildlib::CellInfo& /*cell*/) {
  return StoredOrEndRun(text, row);
}

std::vector<ModifierCode> StoredModifierCodes(const std::vector<std::string>& texts,
                                              const buildlib::Row& row,
                                              const buildlib::CellInfo& /*cell*/) {
  std::vector<ModifierCode> codes;
  codes.reserve(texts.size());
  for (const std::string& text : texts) codes.push_back(StoredOrEndRun(text, row));
  return codes;
}

}  // namespace magicbake
