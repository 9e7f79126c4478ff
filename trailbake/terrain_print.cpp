/*
 * Maps each print phase and terrain print onto table columns and chunk ids. Opacities convert from
 * percentages to fractions and lifetimes from seconds to ticks, and seconds whose ticks overflow
 * int32 are clamped and reported. Terrain names map to terrain indices, with unknown names sharing
 * the undefined terrain's index.
 */
#include "trailbake/terrain_print.h"

#include <limits>
#include <string>

#include "buildlib/game_vocabulary.h"
#include "buildlib/run_context.h"
#include "buildlib/unknown_word.h"

namespace trailbake {

// The build fails if kUndefinedTerrain and the vocabulary's "undefined" entry ever part ways.
static_assert(std::string_view(buildlib::kTerrainTypes[kUndefinedTerrain].text) == "undefined",
              "unknown terrain names share the entry of the undefined terrain type");

namespace {

constexpr float kPercent = 0.01f;
constexpr int64_t kTicksPerSecond = 15;

// These are the defaults handed to the phase's cells.
constexpr float kDefaultOpacity = 100.0f;
constexpr int32_t kDefaultLifetime = 60;
constexpr int32_t kDefaultFadeout = 1;

// The conversion is a single-precision multiply, so 50 gives 0.5f.
float FractionFromPercent(float percent) { return percent * kPercent; }

// Whole seconds in ticks, held within the int32 range (and reported when
// they had to be).
int32_t TicksFromSeconds(int32_t seconds, const buildlib::Row& row,
                         const buildlib::CellInfo& cell) {
  // The product is formed in int64, where even an int32 extreme times 15 fits, so the range check
  // sees the true value.
  const int64_t ticks = int64_t{seconds} * kTicksPerSecond;
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  if (ticks >= kLow && ticks <= kHigh) return static_cast<int32_t>(ticks);
  const int32_t stored = static_cast<int32_t>(ticks < kLow ? kLow : kHigh);
  const std::string table(row.table());
  const std::string row_name(row.name());
  // The bounds truncate toward zero, to -143165576 and 143165576 seconds. A value such as
  // 200000000 seconds, or 3000000000 ticks, is stored as 2147483647.
  const int32_t low_seconds = static_cast<int32_t>(kLow / kTicksPerSecond);
  const int32_t high_seconds = static_cast<int32_t>(kHigh / kTicksPerSecond);
  // The error that stops the run is still shown, and so is its located line.
  const bool shown = !row.run().stopped();
  row.run().ReportErrorToLocate(
      "\"%s\", row \"%s\": \"%s\" %d seconds is out of range (%d to %d); stored as %d ticks.\n",
      table.c_str(), row_name.c_str(), cell.column.Key().c_str(), seconds, low_seconds,
      high_seconds, stored);
  if (shown) {
    row.ShowError(cell.column, std::to_string(seconds) + " seconds is out of range (" +
                                   std::to_string(low_seconds) + " to " +
                                   std::to_string(high_seconds) + "); stored as " +
                                   std::to_string(stored) + " ticks",
                  std::to_string(seconds));
  }
  return stored;
}

}  // namespace

void PrintPhase::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  // Each phase cell is addressed by its group and column, so the same column names serve every
  // group.
  Declare(v, 1, "Opacity", opacity, RealCell({group, "Opacity"}, kDefaultOpacity),
          FractionFromPercent);
  Declare(v, 2, "Lifetime", lifetime, IntCell({group, "Lifetime"}, kDefaultLifetime),
          TicksFromSeconds);
  Declare(v, 3, "Fadeout", fadeout, IntCell({group, "Fadeout"}, kDefaultFadeout),
          TicksFromSeconds);
}

void TerrainPrint::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  // The name is stored lower case, as the chunk layout requires.
  Declare(v, 1, "TerrainType", name, TextCell(kTerrainTypeColumn, ""), ToLowerAscii);
  Declare(v, 2, "Clear Weather", clearWeather);
  Declare(v, 3, "Weather Precipitation", precipitation);
}

void FootPrint::Describe(buildlib::FieldVisitor& v) {
  // FootPrint keeps ids 1 to 3 from TerrainPrint and adds id 10 after them.
  TerrainPrint::Describe(v);
  buildlib::Declare(v, 10, "Bloody Precipitation", bloodyPrecipitation);
}

int32_t TerrainIndex(const buildlib::Row& row, std::string_view name) {
  // An unknown name fills the undefined terrain's entry, as "undefined" does.
  static constexpr buildlib::ClosedVocabulary kTerrainWords{
      buildlib::kTerrainTypes, kUndefinedTerrain, {"a terrain type", "undefined"}};
  return buildlib::LookUpWord(row, kTerrainTypeColumn, name, "", kTerrainWords);
}

}  // namespace trailbake
