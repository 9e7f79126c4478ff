/*
 * Declares how one MonstersPrototypes.txt row fills a UnitPrototype. Describe lists 44 fields in
 * chunk id order, each with its cell, default and conversion. Blocks of cells are read through
 * ReadReals with shared column arrays, and Logic callbacks fill fields that span several cells.
 * Fields 6, 7 and 42 have no reader of their own and are set by the logic of fields 5 and 33.
 */
#include "creaturebake/unit_prototype.h"

#include "creaturebake/cell_conversions.h"
#include "creaturebake/real_columns.h"
#include "creaturebake/unit_weapon_type.h"

namespace creaturebake {

namespace {

using buildlib::Declare;

// Column group prefix of every graphics cell, e.g. "Graphics Data Hair".
constexpr char kGraphics[] = "Graphics Data";
// Used for both senses and detections, so the two blocks store their six entries in the same
// order.
constexpr std::array<const char*, 6> kSenseColumns = {"Sight",   "Infra", "Senselife",
                                                      "Hearing", "Smell", "Tracking"};
constexpr std::array<const char*, 3> kOtherSkillColumns = {"Elemental", "Senses", "Astral"};
// Fallback given to ExactlyOr for the complection list.
constexpr std::array<float, 3> kDefaultComplection = {0.5f, 0.5f, 0.5f};

}  // namespace

void UnitPrototype::ReadWeapons(const buildlib::Row& row) {
  // Two hands: the first two weapons named are carried, any further ones dropped.
  std::vector<std::string> named = LoweredEach(row.TextList({"Equipment", "Weapon"}));
  // The size checks leave a text empty when the cell names fewer weapons: "Sword" alone gives
  // weapon "sword" and secondWeapon "".
  weapon = named.size() > 0 ? named[0] : "";
  secondWeapon = named.size() > 1 ? named[1] : "";
}

void UnitPrototype::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  Declare(v, 0, "Name", name, TextCell("Name", "none"));
  Declare(v, 1, "Base Race", baseRace, TextCell({"Base", "Race"}, "none"));
  Declare(v, 2, "Slot", slot);  // never filled
  Declare(v, 3, "Graphics Data Skin Index", skinIndex, IntCell({kGraphics, "Skin Index"}, 0));
  // Hair defaults to 2, unlike the zero default of the skin index.
  Declare(v, 4, "Graphics Data Hair", hair, IntCell({kGraphics, "Hair"}, 2));
  // Three numbers stored as three fields.
  Declare(v, 5, "Graphics Data Complection", complection[0], Logic([this](const Row& row) {
            complection = ExactlyOr(row.RealList({kGraphics, "Complection"}), kDefaultComplection);
          }));
  Declare(v, 6, "Graphics Data Complection (second)", complection[1]);
  Declare(v, 7, "Graphics Data Complection (third)", complection[2]);
  Declare(v, 8, "SFX Path", sfxPath, TextCell("SFX Path", ""));
  Declare(v, 9, "Stats Health", health, RealCell({"Stats", "Health"}, -1.0f));
  Declare(v, 10, "Stats Mana", mana, RealCell({"Stats", "Mana"}, -1.0f));
  Declare(v, 11, "Stats Absorbtion", absorbtion, RealCell({"Stats", "Absorbtion"}, -1.0f));
  Declare(v, 12, "Tuning Actions", actions, RealCell({"Tuning", "Actions"}, -1.0f));
  Declare(v, 13, "Tuning Move", move, RealCell({"Tuning", "Move"}, -1.0f));
  Declare(v, 14, "Attack Range", attackRange, RealCell({"Attack", "Range"}, -1.0f));
  Declare(v, 15, "Stats To hit", toHit, RealCell({"Stats", "To hit"}, -1.0f));
  Declare(v, 16, "Stats Parry", parry, RealCell({"Stats", "Parry"}, -1.0f));
  Declare(v, 17, "Tuning Weapon Weight", weaponWeight,
          RealCell({"Tuning", "Weapon Weight"}, -1.0f));
  // A hand kind such as "hands3" yields kHands here without a warning, while id 39 keeps that
  // kind's own code.
  Declare(v, 18, "Attack Weapon Type", weaponType, TextCell({"Attack", "Weapon Type"}, "hands"),
          AttackWeaponTypeFromName);
  // Must stay before id 20, whose conversion subtracts this value: Damage Min 3 with Damage Max 10
  // stores 7.
  Declare(v, 19, "Stats Damage Min", damageMin, RealCell({"Stats", "Damage Min"}, -1.0f));
  // Stored as the span above the least damage, which is read first.
  Declare(v, 20, "Stats Damage Max", damageRange, RealCell({"Stats", "Damage Max"}, -1.0f),
          [this](float max) { return max - damageMin; });
  Declare(v, 21, "Skills General", skillGeneral, RealCell({"Skills", "General"}, -1.0f));
  Declare(v, 22, "Skills Steal", skillSteal, RealCell({"Skills", "Steal"}, -1.0f));
  Declare(v, 23, "Skills Tame", skillTame, RealCell({"Skills", "Tame"}, -1.0f));
  Declare(v, 24, "Skills Peripheral", skillPeripheral, RealCell({"Skills", "Peripheral"}, -1.0f));
  // Reads "Senses Sight" through "Senses Tracking", each with the default -1.
  Declare(v, 25, "Senses", senses, Logic([this](const Row& row) {
            senses = ReadReals(row, "Senses", kSenseColumns, -1.0f);
          }));
  Declare(v, 26, "Detections", detections, Logic([this](const Row& row) {
            // Inside ReadReals, each of the six values goes through FromPercent.
            detections = ReadReals(row, "Detections", kSenseColumns, -1.0f, FromPercent);
          }));
  // Each loot rule is declared under its own group name, "Common loot" or "Rare loot".
  Declare(v, 27, commonLoot.group, commonLoot);
  Declare(v, 28, rareLoot.group, rareLoot);
  Declare(v, 29, "Items", items, TextListCell("Items"), LoweredEach);
  Declare(v, 30, "Skills", otherSkills, Logic([this](const Row& row) {
            // Uses the "Skills" group again, for a three-cell block separate from the four single
            // skills above.
            otherSkills = ReadReals(row, "Skills", kOtherSkillColumns, -1.0f);
          }));
  Declare(v, 31, "Spells", spells, TextListCell("Spells"));
  Declare(v, 32, "Equipment Wears", wears, TextListCell({"Equipment", "Wears"}), LoweredEach);
  // ReadWeapons also sets secondWeapon, which is why id 42 has no reader of its own.
  Declare(v, 33, "Equipment Weapon", weapon, Logic([this](const Row& row) { ReadWeapons(row); }));
  Declare(v, 34, "Graphics Data Info Window Scale", infoWindowScale,
          RealCell({kGraphics, "Info Window Scale"}, 1.0f));
  Declare(v, 35, "Graphics Data Altitude", altitude, RealCell({kGraphics, "Altitude"}, 0.0f));
  // Defaults to 5 when the cell is missing, not -1 like the other tuning numbers.
  Declare(v, 36, "Tuning To hit Random", toHitRandom, RealCell({"Tuning", "To hit Random"}, 5.0f));
  Declare(v, 37, "Graphics Data Dialog Camera Distance", dialogCameraDistance,
          RealCell({kGraphics, "Dialog Camera Distance"}, 0.0f));
  Declare(v, 38, "Graphics Data Dialog Camera Height", dialogCameraHeight,
          RealCell({kGraphics, "Dialog Camera Height"}, 0.7f));
  Declare(v, 39, "Attack Real Weapon Type", realWeaponType,
          TextCell({"Attack", "Real Weapon Type"}, "hands"), RealWeaponTypeFromName);
  Declare(v, 40, "Graphics Data Detonation", detonation, RealCell({kGraphics, "Detonation"}, 0.0f));
  Declare(v, 41, "Base Level", baseLevel, IntCell({"Base", "Level"}, 0));
  Declare(v, 42, "Equipment Weapon (second)", secondWeapon);  // read with the first
  Declare(v, 43, "Stats Exp", experience, RealCell({"Stats", "Exp"}, 0.0f));
}

}  // namespace creaturebake
