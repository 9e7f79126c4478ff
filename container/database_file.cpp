#include "container/database_file.h"

#include "container/chunk_reader.h"
#include "container/chunk_writer.h"
#include "platform/output_file.h"

namespace container {

SaveResult SaveDatabaseFile(const std::string& path, int32_t version,
                            const ListsFunction& write_lists) {
  ChunkWriter writer(version);
  write_lists(writer);
  SaveResult result;
  result.main_size = writer.MainChunkSize();
  if (result.main_size >= kMaxTopLevelChunk) {
    result.status = SaveStatus::kTooLarge;
    return result;
  }
  platform::OutputFile file;
  if (file.Create(path) &&
      writer.Finish([&](const uint8_t* bytes, size_t size) { return file.Write(bytes, size); }) &&
      file.Commit()) {
    return result;
  }
  result.status = SaveStatus::kWriteFailed;
  result.reason = file.ErrorText();
  return result;
}

std::string DatabaseBytes(int32_t version, const ListsFunction& write_lists) {
  ChunkWriter writer(version);
  write_lists(writer);
  return writer.FinishToBytes();
}

int32_t ReadDatabase(std::string_view bytes, const ListsFunction& read_lists,
                     uint32_t max_top_level) {
  ChunkReader reader;
  reader.Open(bytes, max_top_level);
  read_lists(reader);
  return reader.version();
}

}  // namespace container
