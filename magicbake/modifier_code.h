// Modifier codes: the four-character names by which spells refer to their
// modifiers ("FIRE", "HEAL").
//
// A code is stored as four bytes: its characters in order, padded with zero
// bytes ("ab" is 61 62 00 00). A longer code cannot be stored and would
// silently name another modifier if it were cut, so a table cell holding one
// ends the run at once: "ERROR: modifier code contain more then 4 symbols."
// on standard output, exit status -1, no database written and the
// converter's temporary files removed.
#ifndef BAKE_MAGICBAKE_MODIFIER_CODE_H_
#define BAKE_MAGICBAKE_MODIFIER_CODE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/table_row.h"

namespace magicbake {

inline constexpr size_t kModifierCodeLength = 4;
using ModifierCode = std::array<uint8_t, kModifierCodeLength>;

// The exit status of a run ended by a code that is too long (255 as a process status).
inline constexpr int kLongCodeStatus = -1;

// The stored form of `text`; none when it is longer than four bytes.
std::optional<ModifierCode> ModifierCodeOf(std::string_view text);

// Conversions for Declare: the stored form of a code cell, and of every code
// of a list cell in order. A code too long ends the run through the row's
// run (and stores zero bytes, which are never saved).
ModifierCode StoredModifierCode(const std::string& text, const buildlib::Row& row,
                                const buildlib::CellInfo& cell);
std::vector<ModifierCode> StoredModifierCodes(const std::vector<std::string>& texts,
                                              const buildlib::Row& row,
                                              const buildlib::CellInfo& cell);

}  // namespace magicbake

#endif  // BAKE_MAGICBAKE_MODIFIER_CODE_H_
