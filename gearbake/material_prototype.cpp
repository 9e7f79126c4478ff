/*
 * Declares each value chunk of a material with its chunk id, label and field, and, where a column
 * fills it, its cell, default and conversion. The visitor passed in works through them in the
 * order declared.
 */
#include "gearbake/material_prototype.h"

namespace gearbake {

void MaterialPrototype::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  // ToLowerAscii lower-cases the "Name" text before it is stored. A missing name gives "none".
  Declare(v, 0, "Name", name, TextCell("Name", "none"), ToLowerAscii);
  Declare(v, 1, "Type", materialType, TextCell({"Material", "Type"}, "none"));
  Declare(v, 2, "Code Name", codeName, TextCell({"Material", "Code Name"}, "none"));
  Declare(v, 3, "Index", index);  // numbered by the materials table step
  Declare(v, 4, "Price", price, RealCell({"General", "Price"}, -1.0f));
  Declare(v, 5, "Weight", weight, RealCell({"General", "Weight"}, -1.0f));
  Declare(v, 6, "Mana", mana, RealCell({"General", "Mana"}, -1.0f));
  Declare(v, 7, "Slots", slots, IntCell({"General", "Slots"}, 0));
  Declare(v, 8, "Durability", durability, RealCell({"General", "Durability"}, -1.0f));
  Declare(v, 9, "Skill", skill, IntCell({"Material", "Skill"}, 0));
  Declare(v, 10, "Damage", damage, RealCell({"Material", "Damage"}, -1.0f));
  // One value per damage kind is read from the "Absorption" group, with -1.0 where a value is
  // missing.
  Declare(v, 11, "Absorption", absorption, Logic([this](const Row& row) {
            absorption = ReadDamageKinds(row, "Absorption", -1.0f);
          }));
  // CrippledMask turns the word list in "Crippled" into one bit mask.
  Declare(v, 12, "Crippled", crippledMask, TextListCell({"Absorption", "Crippled"}),
          CrippledMask);
  // ShopMask builds this mask from the whole row, not from a single cell.
  Declare(v, 13, "Available In Shop", shopMask,
          Logic([this](const Row& row) { shopMask = ShopMask(row); }));
}

}  // namespace gearbake
