// A block of real columns of one column group read into a fixed block of
// numbers, e.g. the seven "Attack <damage kind>" cells of a race or the six
// "Senses <sense>" cells of a unit prototype. Each cell has the same default
// and the same conversion.
#ifndef BAKE_CREATUREBAKE_REAL_COLUMNS_H_
#define BAKE_CREATUREBAKE_REAL_COLUMNS_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "buildlib/game_vocabulary.h"
#include "buildlib/table_row.h"

namespace creaturebake {

inline float Unchanged(float value) { return value; }

inline std::string_view ColumnName(const char* name) { return name; }
// Vocabulary words name columns too: the registry matches keys without case.
inline std::string_view ColumnName(const buildlib::VocabularyEntry& entry) { return entry.text; }

// Reads row[group + " " + names[i]] with `def` for each i, converted.
template <size_t N, class Name>
std::array<float, N> ReadReals(const buildlib::Row& row, std::string_view group,
                               const std::array<Name, N>& names, float def,
                               float (*convert)(float) = Unchanged) {
  std::array<float, N> numbers{};
  for (size_t i = 0; i < N; ++i) {
    numbers[i] = convert(row.Real(buildlib::Column(group, ColumnName(names[i])), def));
  }
  return numbers;
}

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_REAL_COLUMNS_H_
