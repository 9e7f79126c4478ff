/*
 * Turns modifier-code cell texts into their four stored bytes. ModifierCodeOf makes the stored
 * form, and the two Stored functions, which are used as Declare conversions, pass each text
 * through StoredOrEndRun. That helper stops the run at a code that is too long.
 */
#include "magicbake/modifier_code.h"

#include <string>

#include "buildlib/run_context.h"

namespace magicbake {

namespace {

ModifierCode StoredOrEndRun(std::string_view text, const buildlib::Row& row,
                            const buildlib::CellInfo& cell) {
  const std::optional<ModifierCode> code = ModifierCodeOf(text);
  if (code) return *code;
  // Only the first code too long is told: the run has stopped at it. Its
  // line on standard output names no row; the located line does.
  if (row.run().Stop(kLongCodeStatus)) {
    row.run().sink().Out("ERROR: modifier code contain more then 4 symbols.\n");
    row.ShowError(cell.column, "\"" + std::string(text) + "\" is " +
                                   std::to_string(text.size()) + " bytes long; a modifier code holds at most " +
                                   std::to_string(kModifierCodeLength) + "; the run stops here",
                  text);
  }
  return ModifierCode{};
}

}  // namespace

std::optional<ModifierCode> ModifierCodeOf(std::string_view text) {
  // A code of exactly four bytes fills the array. "abcde" gives none rather than being cut to
  // "abcd".
  if (text.size() > kModifierCodeLength) return std::nullopt;
  // Value-initialised to zeros, so for "ab" places 2 and 3 keep their zero bytes after the loop.
  ModifierCode code{};
  for (size_t i = 0; i < text.size(); ++i) code[i] = static_cast<uint8_t>(text[i]);
  return code;
}

ModifierCode StoredModifierCode(const std::string& text, const buildlib::Row& row,
                                const buildlib::CellInfo& cell) {
  return StoredOrEndRun(text, row, cell);
}

std::vector<ModifierCode> StoredModifierCodes(const std::vector<std::string>& texts,
                                              const buildlib::Row& row,
                                              const buildlib::CellInfo& cell) {
  std::vector<ModifierCode> codes;
  codes.reserve(texts.size());
  // Each code is checked on its own, and the loop goes on after a code that is too long. The list
  // keeps its length and order.
  for (const std::string& text : texts) codes.push_back(StoredOrEndRun(text, row, cell));
  return codes;
}

}  // namespace magicbake
