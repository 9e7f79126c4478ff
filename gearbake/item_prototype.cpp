/*
 * Declares the sixteen value chunks every item record begins with and the cells or logic that read
 * each one. ItemKind decides where type and material come from, or that they are declared without
 * a reader. TypeIndex turns the type text already read into an index; for an unknown type it
 * reports an error and may add a located line naming the row.
 */
#include "gearbake/item_prototype.h"

#include "buildlib/game_vocabulary.h"
#include "buildlib/run_context.h"
#include "buildlib/unknown_word.h"
#include "gearbake/item_columns.h"

namespace gearbake {

namespace {

int32_t TypeIndex(const IndexedTypes& types, const buildlib::Column& column, std::string type,
                  const buildlib::Row& row) {
  // `type` is a copy, so the lower-casing done by from_name leaves the record's typeName
  // unchanged.
  const int32_t index = types.from_name(&type);
  if (index != types.unknown) return index;
  // The error that stops the run is still shown, and so is its located line.
  const bool shown = !row.run().stopped();
  row.run().ReportErrorToLocate("Unknown %s name: \"%s\".\n", types.noun, type.c_str());
  if (shown) buildlib::LocateUnknownWord(row, column, types.words, types.what, types.known);
  // An unknown type still returns `types.unknown`, so the record keeps that index.
  return index;
}

}  // namespace

void ItemPrototype::DescribeItem(buildlib::FieldVisitor& v, const ItemKind& kind) {
  using namespace buildlib;  // the cell kinds
  Declare(v, 0, "Name", name, TextCell("Name", "none"), ToLowerAscii);
  // With no group, chunks 1-3 have no reader and keep their defaults: empty texts and index 0.
  if (kind.group.empty()) {
    Declare(v, 1, "Type", typeName);
    Declare(v, 2, "Type Index", typeIndex);
    Declare(v, 3, "Material", materialName);
  } else {
    Declare(v, 1, "Type", typeName, TextCell({kind.group, "Type"}, "none"), ToLowerAscii);
    if (kind.types != nullptr) {
      // From the type text read just above, not read again.
      Declare(v, 2, "Type Index", typeIndex, Logic([this, &kind](const Row& row) {
                // This reads typeName as filled by chunk 1 (already lower case), so chunk 1 must
                // stay declared before it.
                typeIndex = TypeIndex(*kind.types, {kind.group, "Type"}, typeName, row);
              }));
    } else {
      Declare(v, 2, "Type Index", typeIndex);
    }
    Declare(v, 3, "Material", materialName,
            TextCell({kind.group, kind.material_column}, kind.material_default));
  }
  Declare(v, 4, "Value 4", value4);  // no column fills it
  Declare(v, 5, "Texture Type Index", textureTypeIndex,
          IntCell({"Graphics Data", "Texture Type Index"}, -1));
  Declare(v, 6, "Texture Type Index 2", textureTypeIndex2,
          IntCell({"Graphics Data", "Texture Type Index 2"}, -1));
  Declare(v, 7, "Price", price, RealCell({"General", "Price"}, 1.0f));
  Declare(v, 8, "Weight", weight, RealCell({"General", "Weight"}, 1.0f));
  Declare(v, 9, "Size", size, RealCell({"General", "Size"}, 1.0f));
  Declare(v, 10, "Mana", mana, RealCell({"General", "Mana"}, 0.0f));
  Declare(v, 11, "Slots", slots, IntCell({"General", "Slots"}, 0));
  Declare(v, 12, "Durability", durability, RealCell({"General", "Durability"}, 1.0f));
  Declare(v, 13, "Components", components, IntCell({"General", "Components"}, 1));
  // The mask combines the five "Available In Shop" columns through ShopMask.
  Declare(v, 14, "Available In Shop", shopMask,
          Logic([this](const Row& row) { shopMask = ShopMask(row); }));
  Declare(v, 15, "Deconstructable", deconstructable, IntCell({"General", "Deconstructable"}, 0),
          Flag);
}

}  // namespace gearbake
