/*
 * Loads a database file into a model. The bytes are first walked for damage without output, then
 * the top-level chunks are split out by id, the stored objects are paired with their object table
 * entries, and the model is filled through an archive reader. Warnings for undeclared chunks and
 * for a chunk over the game reader's limit are gathered along the way, while damage fails the load
 * with an error text.
 */
#include "bakedump/database_file.h"

#include <cstring>
#include <map>
#include <string_view>

#include "bakedump/chunk_tree_view.h"
#include "bakedump/field_schema.h"
#include "buildlib/record_archive.h"
#include "container/chunk_format.h"
#include "container/database_file.h"
#include "platform/output_file.h"
#include "platform/whole_file.h"

namespace bakedump {

namespace {

// The data of each chunk directly inside [begin, end) of a sound container,
// by id; a later chunk with the same id does not replace the first.
std::map<uint8_t, std::string_view> ChunksById(std::string_view bytes, size_t begin, size_t end,
                                               std::vector<std::string_view>* elements = nullptr) {
  std::map<uint8_t, std::string_view> found;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  container::ChunkHeader h;
  // The loop stops silently at the first header that is not kOk; LoadDatabaseBytes relies on the
  // walk having already rejected such files.
  for (size_t pos = begin;
       pos < end && container::ReadChunkHeader(data, pos, end, &h) == container::HeaderStatus::kOk;
       pos += h.header_size + h.length) {
    std::string_view content = bytes.substr(pos + h.header_size, h.length);
    // emplace keeps the first chunk of each id, while elements are all collected in order.
    found.emplace(h.id, content);
    if (elements != nullptr && h.id == container::kElementId) elements->push_back(content);
  }
  return found;
}

// part must be a view into whole, as every view handed out by ChunksById is.
size_t Offset(std::string_view whole, std::string_view part) {
  return static_cast<size_t>(part.data() - whole.data());
}

// Object ids are mapped to their fields chunk, with the first one winning for a repeated id; an
// element without a 4-byte id chunk is skipped. Each table entry then yields one object in table
// order, with empty fields when no element carries its id.
std::vector<ObjectBytes> ReadObjects(std::string_view bytes, std::string_view table,
                                     std::string_view data) {
  std::vector<std::string_view> elements;
  ChunksById(bytes, Offset(bytes, data), Offset(bytes, data) + data.size(), &elements);
  std::map<uint32_t, std::string_view> fields_by_id;
  for (std::string_view element : elements) {
    auto parts = ChunksById(bytes, Offset(bytes, element), Offset(bytes, element) + element.size());
    auto id = parts.find(container::kObjectIdChunkId);
    if (id == parts.end() || id->second.size() != 4) continue;
    uint32_t object_id;
    std::memcpy(&object_id, id->second.data(), 4);
    auto fields = parts.find(container::kObjectFieldsChunkId);
    if (fields != parts.end()) fields_by_id.emplace(object_id, fields->second);
  }
  std::vector<ObjectBytes> objects;
  constexpr size_t kEntry = container::kObjectEntrySize;
  for (size_t i = 0; i + kEntry <= table.size(); i += kEntry) {
    ObjectBytes object;
    std::memcpy(&object.class_id, table.data() + i, 4);
    std::memcpy(&object.object_id, table.data() + i + 4, 4);
    auto fields = fields_by_id.find(object.object_id);
    if (fields != fields_by_id.end()) object.fields = std::string(fields->second);
    objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace

std::string OverLimitWarning(size_t length) {
  if (length < container::kMaxTopLevelChunk) return "";
  return "a top-level chunk of " + std::to_string(length) + " bytes: the game's reader refuses " +
         std::to_string(container::kMaxTopLevelChunk) +
         " bytes or more and reads such a database as empty";
}

// The checks run from cheapest to dearest: size first, then the full walk, and only an undamaged
// file reaches the model.
bool LoadDatabaseBytes(const std::string& bytes, const DatabaseKind& kind, LoadedDatabase* database,
                       std::string* error) {
  if (bytes.empty()) {
    *error = "the file is empty";
    return false;
  }
  // The container counts in 32 bits; no database comes near this.
  if (bytes.size() > UINT32_MAX) {
    *error = "the file is over 4 GiB, larger than any database can be";
    return false;
  }
  RecordSchema schema = DatabaseSchema(kind);
  // No sink is given, so the walk runs only as the damage check and for its counts.
  ChunkTreeReport report = WalkChunkTree(bytes, &schema, nullptr);
  if (!report.damage.empty()) {
    *error = "damaged " + report.damage + " (bakedump --raw shows every chunk)";
    return false;
  }
  if (report.undeclared > 0) {
    database->warnings.push_back(std::to_string(report.undeclared) +
                                 " chunk(s) that no declaration of the " + kind.name +
                                 " kind names are left out (bakedump --raw shows them)");
  }
  std::string over = OverLimitWarning(report.longest_top_level);
  if (!over.empty()) database->warnings.push_back(over);
  // The walk reports any missing or repeated top-level chunk as damage, so all three ids are found
  // here and top[] does not insert an empty view.
  auto top = ChunksById(bytes, 0, bytes.size());
  database->kind = &kind;
  // A new model from the kind is filled by Describe through the archive visitor as ReadDatabase
  // reads the container.
  database->model = kind.make();
  database->objects =
      ReadObjects(bytes, top[container::kObjectTableChunkId], top[container::kObjectDataChunkId]);
  // The game's limit on top-level chunks is lifted: the warning above says it.
  database->version = container::ReadDatabase(
      bytes,
      [&](buildlib::ChunkArchive& archive) {
        buildlib::ArchiveVisitor reader(archive);
        database->model->Describe(reader);
      },
      /*max_top_level=*/UINT32_MAX);
  return true;
}

bool LoadDatabase(const std::string& path, const DatabaseKind& kind, LoadedDatabase* database,
                  std::string* error) {
  // Only the file read happens here; every check on its content is in LoadDatabaseBytes.
  std::string bytes;
  int read_error = 0;
  if (!platform::ReadWholeFile(path, &bytes, &read_error)) {
    *error = "can't read it: " + platform::ErrorText(read_error);
    return false;
  }
  return LoadDatabaseBytes(bytes, kind, database, error);
}

}  // namespace bakedump
