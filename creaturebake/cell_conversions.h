// How the unit tables turn cells into stored values: scalings done in single
// precision (the product of two singles, rounded once), flags, lower-casing.
// Used as the conversions of field declarations.
#ifndef BAKE_CREATUREBAKE_CELL_CONVERSIONS_H_
#define BAKE_CREATUREBAKE_CELL_CONVERSIONS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "buildlib/game_vocabulary.h"

namespace creaturebake {

// Percent cells are stored as fractions: an empty cell's -1 becomes -0.01.
inline constexpr float kPercentScale = 0.01f;
// The table's speeds are fifteen halves of the game's (2/15 in single precision).
inline constexpr float kSpeedScale = 0.13333334f;

inline float FromPercent(float percent) { return percent * kPercentScale; }
inline float FromTableSpeed(float speed) { return speed * kSpeedScale; }
// A flag is set by any non-zero integer.
inline uint8_t FlagFromInt(int32_t value) { return value != 0 ? 1 : 0; }

inline std::vector<std::string> LoweredEach(std::vector<std::string> texts) {
  for (std::string& text : texts) text = buildlib::ToLowerAscii(text);
  return texts;
}

// A number list column that must hold exactly N numbers: those, in order, or
// else (none, too few, too many) the fallback numbers.
template <class T, size_t N>
std::array<T, N> ExactlyOr(const std::vector<T>& list, const std::array<T, N>& fallback) {
  if (list.size() != N) return fallback;
  std::array<T, N> numbers;
  for (size_t i = 0; i < N; ++i) numbers[i] = list[i];
  return numbers;
}

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_CELL_CONVERSIONS_H_
