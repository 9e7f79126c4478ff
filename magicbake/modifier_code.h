// Modifier codes: the four-character names by which spells refer to their
// modifiers ("FIRE", "HEAL").
//
// A code is stored as four bytes: its characters in order, padded with zero
// bytes ("ab" is 61 62 00 00). A longer code cannot be stored and would
// silently name another modifier if it were cut, so it ends the run at once:
// "ERROR: modifier code contain more then 4 symbols." on standard output,
// exit status -1, no database written and the converter's temporary files
// removed.
#ifndef BAKE_MAGICBAKE_MODIFIER_CODE_H_
#define BAKE_MAGICBAKE_MODIFIER_CODE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace magicbake {

inline constexpr size_t kModifierCodeLength = 4;
using ModifierCode = std::array<uint8_t, kModifierCodeLength>;

// The exit status of a run ended by a code that is too long (255 as a process status).
inline constexpr int kLongCodeStatus = -1;

// The stored form of `text`; ends the run when it is longer than four bytes.
ModifierCode ModifierCodeOf(std::string_view text);
// The same for every code of a list, in order.
std::vector<ModifierCode> ModifierCodesOf(const std::vector<std::string>& texts);

}  // namespace magicbake

#endif  // BAKE_MAGICBAKE_MODIFIER_CODE_H_
