// Stored objects: polymorphic objects a database can hold beside its lists.
//
// Each stored object is listed in the object table (top-level chunk 0) as
// {class id: int32, object id: uint32} and its fields lie in the object data
// chunk (top-level chunk 2) as a chunk with id 1 holding a value chunk 0 (the
// object id) and a chunk 1 (the fields its Serialize wrote). Reading creates
// every listed object through the factory registered for its class id; an
// object that nothing took a reference to is deleted when the reader closes.
// The writer numbers the objects of one file 1, 2, 3 ... in the order they
// were stored, so the same objects always give the same bytes.
#ifndef BAKE_CONTAINER_STORED_OBJECT_H_
#define BAKE_CONTAINER_STORED_OBJECT_H_

#include <cstdint>
#include <typeindex>
#include <unordered_map>

namespace container {

class ChunkArchive;

class StoredObject {
 public:
  virtual ~StoredObject() = default;
  // Reads or writes the object's own field chunks, as a record does.
  virtual void Serialize(ChunkArchive& archive) = 0;

  // References others hold to this object; an object read from a file
  // outlives its archive only while this is above 0.
  uint16_t refCount = 0;
};

// The class id an object's type is written with when it has none.
constexpr int32_t kNoClassId = -1;

// The map between object types and class ids that a program writes and
// reads its stored objects with. A reader or writer given none knows no
// class: objects are written with kNoClassId, and read back as nothing.
class ClassRegistry {
 public:
  using Factory = StoredObject* (*)();

  template <class T>
  void Register(int32_t class_id) {
    Register(std::type_index(typeid(T)), class_id, [] { return static_cast<StoredObject*>(new T); });
  }
  void Register(std::type_index type, int32_t class_id, Factory factory);
  // kNoClassId for an unregistered type.
  int32_t ClassIdOf(const StoredObject& object) const;
  // A new object of the class, or null when no factory is registered.
  StoredObject* Create(int32_t class_id) const;

 private:
  std::unordered_map<std::type_index, int32_t> class_ids_;
  std::unordered_map<int32_t, Factory> factories_;
};

}  // namespace container

#endif  // BAKE_CONTAINER_STORED_OBJECT_H_
