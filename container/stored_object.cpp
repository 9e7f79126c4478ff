/*
 * Keeps two maps, type to class id and class id to factory, through which objects are written by
 * class id and rebuilt from it on reading.
 */
#include "container/stored_object.h"

namespace container {

// A repeated type or class id replaces its earlier entry.
void ClassRegistry::Register(std::type_index type, int32_t class_id, Factory factory) {
  class_ids_[type] = class_id;
  factories_[class_id] = factory;
}

int32_t ClassRegistry::ClassIdOf(const StoredObject& object) const {
  auto found = class_ids_.find(std::type_index(typeid(object)));
  return found == class_ids_.end() ? kNoClassId : found->second;
}

StoredObject* ClassRegistry::Create(int32_t class_id) const {
  auto found = factories_.find(class_id);
  return found == factories_.end() ? nullptr : found->second();
}

}  // namespace container
