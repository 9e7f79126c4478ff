/*
 * Declares how each lever prototype field is read from its row and under which value chunk it is
 * written. Most fields map to one cell with a default. The places are gathered by ReadPlaces, and
 * the switch time is converted to ticks.
 */
#include "switchbake/lever_prototype.h"

#include "buildlib/number_text.h"

namespace switchbake {

namespace {

using buildlib::Declare;

// "Switch Time" is in time units; the game counts fifteenths of one.
constexpr float kDefaultSwitchTime = 0.6666667f;
constexpr double kTicksPerTimeUnit = 15.0;

int32_t TicksFromTime(float time) {
  // The default time of 0.6666667 gives 10.0000005 in double precision, which truncates to 10
  // ticks; 2.5 gives 37.
  return buildlib::TruncateToInt32(time * kTicksPerTimeUnit, 0);
}

constexpr const char* kPlaceColumns[LeverPrototype::kMaxPlaces] = {"Place1", "Place2"};

}  // namespace

void LeverPrototype::ReadPlaces(const buildlib::Row& row) {
  // Resetting first ensures an object that is filled again keeps no places from an earlier row.
  places = {};
  placeCount = 0;
  for (const char* column : kPlaceColumns) {
    std::vector<float> pair = row.RealList(column);
    // A cell with one or three numbers is skipped, and the next good pair moves to the front: a
    // bad Place1 with Place2 = 3,4 gives {3, 4, 0, 0} and a count of 1.
    if (pair.size() != 2) continue;
    places[2 * placeCount] = pair[0];
    places[2 * placeCount + 1] = pair[1];
    ++placeCount;
  }
}

void LeverPrototype::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  Declare(v, 0, "Name", name, TextCell("Name", "none"));
  Declare(v, 1, "Places", places, Logic([this](const Row& row) { ReadPlaces(row); }));
  Declare(v, 2, "Place Count", placeCount);  // filled with the places
  Declare(v, 3, "Scale", scale, RealCell("Scale", 1.0f));
  Declare(v, 4, "Switch Time", switchTicks, RealCell("Switch Time", kDefaultSwitchTime),
          TicksFromTime);
  Declare(v, 5, "Material", material, TextCell("Material", "Stone"));
  Declare(v, 6, "Switch Sound", switchSound, TextCell("Switch Sound", ""));
  Declare(v, 7, "Lever Description", description, TextCell("Lever Description", ""));
}

}  // namespace switchbake
