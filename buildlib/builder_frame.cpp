#include "buildlib/builder_frame.h"

#include <cstdio>

#include "buildlib/report_error.h"
#include "buildlib/table_loop.h"
#include "buildlib/table_warnings.h"
#include "platform/console.h"
#include "platform/output_file.h"

namespace buildlib {

namespace {

void PrintBanner(const BuilderBanner& banner) {
  std::printf("%s", banner.title);
  for (const char* credit : banner.credits) std::printf("%s", credit);
  std::printf("\tUsage:\n");
  std::printf("\t  %s <output path>\n", banner.program);
}

// The tenth error ends the run wherever it is: the table being converted
// leaves no INI file behind, and the designer learns that nothing was saved.
void EndAtLastError() {
  TableFile::RemoveCurrentTempFiles();
  platform::WriteError("The run stopped at the tenth error; no database was written.\n");
}

// The data length of the first top-level chunk (the main chunk) of a
// database held in memory; its header is the id and a one- or four-byte length.
uint32_t MainChunkLength(const MemoryStream& bytes) {
  const uint8_t* data = bytes.data();
  if (bytes.GetSize() < 2) return 0;
  if ((data[1] & 1) == 0) return data[1] >> 1;
  if (bytes.GetSize() < 5) return 0;
  uint32_t value = static_cast<uint32_t>(data[1]) | (static_cast<uint32_t>(data[2]) << 8) |
                   (static_cast<uint32_t>(data[3]) << 16) | (static_cast<uint32_t>(data[4]) << 24);
  return value >> 1;
}

}  // namespace

std::string OutputDirectory(const std::string& argument) {
  std::string directory = argument;
  if (!directory.empty() && directory.back() == '\\') directory.back() = '/';
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

int RunBuilder(int argc, char** argv, const BuilderBanner& banner, TableFile& builder,
               const std::function<void()>& build_tables) {
  return RunBuilder(argc, argv, banner, build_tables,
                    [&](const std::string& directory) { return builder.Save(directory); });
}

int RunBuilder(int argc, char** argv, const BuilderBanner& banner,
               const std::function<void()>& build_tables,
               const std::function<int(const std::string&)>& save) {
  if (argc != 2) {
    PrintBanner(banner);
    return kUsageStatus;
  }
  std::string argument = argv[1];
  if (argument.empty()) {
    PrintBanner(banner);
    platform::WriteError("ERROR: The output path is empty: name the directory for the database.\n");
    return kUsageStatus;
  }
  SetLastErrorHandler(EndAtLastError);
  build_tables();
  std::fflush(stdout);
  platform::WriteError(TableWarnings::RunSummary());
  if (FailedTables() > 0) {
    platform::WriteError("ERROR: No database was written: " + std::to_string(FailedTables()) +
                         (FailedTables() == 1 ? " table" : " tables") +
                         " could not be turned into records; an older database stays as it was.\n");
    return kSaveFailedStatus;
  }
  return save(OutputDirectory(argument)) ? 0 : kSaveFailedStatus;
}

int SaveDatabase(const std::string& output_directory, const char* file_name,
                 const std::function<void(ChunkArchive&)>& write_lists) {
  std::printf("Saving database.\n");
  MemoryStream bytes;
  ChunkArchive archive;
  archive.Open(bytes, /*reading=*/false, /*version=*/1);
  write_lists(archive);
  archive.Close(bytes);

  const std::string path = output_directory + file_name;
  const uint32_t main_size = MainChunkLength(bytes);
  if (main_size >= kMaxTopLevelChunk) {
    platform::WriteError("ERROR: Can't write the database \"" + path + "\": its lists take " +
                         std::to_string(main_size) + " bytes, and database readers refuse " +
                         std::to_string(kMaxTopLevelChunk) + " bytes or more.\n");
    return 0;
  }
  platform::OutputFile file;
  if (file.Create(path) && file.Write(bytes.data(), bytes.GetSize()) && file.Commit()) return 1;
  platform::WriteError("ERROR: Can't write the database \"" + path + "\": " + file.ErrorText() +
                       ".\n");
  return 0;
}

void ReadDatabase(const std::string& bytes, const std::function<void(ChunkArchive&)>& read_lists) {
  MemoryStream stream;
  stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ChunkArchive archive;
  archive.Open(stream, /*reading=*/true, /*version=*/1);
  read_lists(archive);
  archive.Close(stream);
}

}  // namespace buildlib
