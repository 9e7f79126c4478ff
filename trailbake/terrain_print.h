// TerrainPrint and FootPrint: how the marks of one kind (blood, feet, fire)
// look and last on one terrain type, as one element chunk of a list in
// prints.db. Every list holds one entry per terrain type, by terrain index.
//
// Element chunk layout (chunk ids):
//   1 name (text: the terrain type, lower case; empty for an entry no row filled)
//   2 clearWeather    nested PrintPhase
//   3 precipitation   nested PrintPhase
//   10 bloodyPrecipitation  nested PrintPhase (FootPrint only)
// PrintPhase chunk layout:
//   1 opacity (float32, 0..1)   2 lifetime (int32)   3 fadeout (int32)
// Lifetime and fade-out are in fifteenths of a second, the game's tick.
//
// A phase is read from the three columns "Opacity", "Lifetime" and "Fadeout"
// under its group ("Clear Weather", "Weather Precipitation", "Bloody
// Precipitation"). Opacities are percentages in the tables (the game wants
// fractions, computed in single precision), lifetimes and fade-outs whole
// seconds. A number of seconds whose ticks lie beyond the int32 range is
// reported and stored as the nearest int32, rather than wrapping around into
// a time of the opposite sign.
#ifndef BAKE_TRAILBAKE_TERRAIN_PRINT_H_
#define BAKE_TRAILBAKE_TERRAIN_PRINT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "buildlib/record_fields.h"

namespace trailbake {

// The values of a print under one kind of weather.
struct PrintPhase {
  // The column group the phase is read from; not stored.
  std::string_view group;
  float opacity = 0.0f;
  int32_t lifetime = 0;
  int32_t fadeout = 0;

  void Describe(buildlib::FieldVisitor& v);
};

struct TerrainPrint {
  std::string name;
  PrintPhase clearWeather{"Clear Weather"};
  PrintPhase precipitation{"Weather Precipitation"};

  void Describe(buildlib::FieldVisitor& v);
};

// Foot prints also know how they look when it rains blood.
struct FootPrint : TerrainPrint {
  PrintPhase bloodyPrecipitation{"Bloody Precipitation"};

  void Describe(buildlib::FieldVisitor& v);
};

// The index every unknown terrain name shares.
inline constexpr int32_t kUndefinedTerrain = 8;

// The column that names a row's terrain type.
inline constexpr char kTerrainTypeColumn[] = "TerrainType";

// The terrain index of the terrain type name of `row`, matched without regard
// to the case of its letters; a name that is no terrain type gives the
// undefined terrain, and the row warns.
int32_t TerrainIndex(const buildlib::Row& row, std::string_view name);

}  // namespace trailbake

#endif  // BAKE_TRAILBAKE_TERRAIN_PRINT_H_
