/*
 * Connects the builders' list callbacks to the chunk writer and reader. SerializeDatabase builds
 * an image in memory, and SaveDatabaseImage checks its main chunk size and streams it to a file.
 * DatabaseBytes returns the file's bytes instead. ReadDatabase runs the read callback on a reader
 * and returns the file's version.
 */
#include "container/database_file.h"

#include "container/chunk_reader.h"
#include "container/chunk_writer.h"
#include "platform/output_file.h"

namespace container {

DatabaseImage::DatabaseImage() = default;
DatabaseImage::~DatabaseImage() = default;
DatabaseImage::DatabaseImage(DatabaseImage&&) noexcept = default;
DatabaseImage& DatabaseImage::operator=(DatabaseImage&&) noexcept = default;

DatabaseImage SerializeDatabase(int32_t version, const ListsFunction& write_lists) {
  DatabaseImage image;
  image.writer_ = std::make_unique<ChunkWriter>(version);
  write_lists(*image.writer_);
  return image;
}

SaveResult SaveDatabaseFile(const std::string& path, int32_t version,
                            const ListsFunction& write_lists) {
  DatabaseImage image = SerializeDatabase(version, write_lists);
  return SaveDatabaseImage(path, image);
}

SaveResult SaveDatabaseImage(const std::string& path, DatabaseImage& image) {
  // Moving the writer out leaves the image empty, so an image can be saved only once.
  const std::unique_ptr<ChunkWriter> spent = std::move(image.writer_);
  ChunkWriter& writer = *spent;
  SaveResult result;
  result.main_size = writer.MainChunkSize();
  // Checked before any file is created. For example, 10000000 bytes are written, but 10000001
  // bytes give kTooLarge.
  if (result.main_size >= kMaxTopLevelChunk) {
    result.status = SaveStatus::kTooLarge;
    return result;
  }
  platform::OutputFile file;
  // Evaluation stops at the first failure, and Commit runs only after every byte has reached the
  // file.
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
  // Read by Open; it is 0 when the file has no version chunk, because a missing value reads as
  // zero.
  return reader.version();
}

}  // namespace container
