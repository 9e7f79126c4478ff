/*
 * Builds a database's path, lays out the file's three top-level chunks, and writes the bytes
 * through platform::OutputFile.
 */
#include "directtable/database_file.h"

#include <cassert>

#include "platform/output_file.h"
#include "platform/paths.h"

namespace directtable {

std::string DatabasePath(std::string_view output_dir, std::string_view file_name) {
  assert(!output_dir.empty());
  std::string path = platform::WithDirectorySeparator(std::string(output_dir));
  path.append(file_name);
  return path;
}

void AssembleDatabaseFile(const ChunkBuffer& main_payload, ChunkBuffer* file) {
  // The order is main chunk, then the empty object table, then the object data holding the
  // version, which is what gives every file its fixed tail.
  file->WriteChunk(kMainChunkId, main_payload);
  file->WriteChunk(kObjectTableChunkId, nullptr, 0);
  ChunkBuffer object_data;
  object_data.WriteInt(kVersionChunkId, kContainerVersion);
  file->WriteChunk(kObjectDataChunkId, object_data);
}

bool SaveToFile(const ChunkBuffer& bytes, const std::string& path, std::string* error) {
  platform::OutputFile out;
  // The || chain stops at the first failing step, so Commit runs only after Create and Write have
  // both succeeded.
  if (!out.Create(path) || !out.Write(bytes.Data(), bytes.Length()) || !out.Commit()) {
    *error = out.ErrorText();
    return false;
  }
  return true;
}

}  // namespace directtable
