#include "gearbake/quest_item_prototype.h"

namespace gearbake {

void QuestItemPrototype::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  DescribeItem(v, ItemKind{});  // no type or material columns
  Declare(v, 21, "ScriptID", scriptId, IntCell({"Quest Items", "ScriptID"}, 0));
  Declare(v, 22, "Zones", zones, TextListCell({"Quest Items", "Zones"}));
}

}  // namespace gearbake
