// The watch loop over the data folder's builder folders (watching.h).
#include "bake/watching.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

#include "bake/builder_set.h"
#include "bake/stopping.h"
#include "platform/child_process.h"
#include "platform/file_stamp.h"

namespace bake {

namespace {

namespace fs = std::filesystem;

// The stamps of everything in the builders' folders, by "<folder>/<name>"
// (a folder itself as "<folder>/").
using FolderSnapshot = std::map<std::string, platform::FileStamp>;

// Spreadsheet programs' lock and backup files, which say nothing of a table.
bool Ignored(const std::string& name) {
  return name.starts_with("~$") || (name.starts_with(".~lock.") && name.ends_with("#")) ||
         name.ends_with(".bak");
}

FolderSnapshot Snapshot(const std::string& data) {
  FolderSnapshot snapshot;
  for (const BuilderInfo& info : Builders()) {
    const fs::path folder = fs::path(data) / std::string(info.folder);
    std::error_code error;
    if (!fs::is_directory(folder, error)) continue;
    snapshot[std::string(info.folder) + "/"] = platform::FileStamp{true, 0, 0};
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (Ignored(name)) continue;
      snapshot[std::string(info.folder) + "/" + name] = platform::StampOfFile(it->path().string());
    }
  }
  return snapshot;
}

}  // namespace

int Watch(const std::string& data, const std::string& shown_data, bool quiet, int status,
          const std::function<int()>& round) {
  // The tables as they stand are taken before watching is announced: a save
  // made as soon as it is would otherwise count as already seen, and be lost.
  FolderSnapshot seen = Snapshot(data);
  if (!quiet) {
    std::printf("bake: watching %s for changes (Ctrl-C stops)\n", shown_data.c_str());
    std::fflush(stdout);
  }
  while (!Stopping()) {
    for (int i = 0; i < 10 && !Stopping(); ++i) platform::SleepMilliseconds(100);
    if (Stopping()) break;
    FolderSnapshot now = Snapshot(data);
    if (now == seen) continue;
    // Wait until the folder is still for a moment: a save is done.
    for (;;) {
      platform::SleepMilliseconds(300);
      FolderSnapshot later = Snapshot(data);
      if (later == now || Stopping()) break;
      now = std::move(later);
    }
    seen = std::move(now);
    const int round_status = round();
    if (round_status >= 0) status = round_status;
  }
  if (!quiet) std::printf("bake: stopped watching\n");
  return status;
}

}  // namespace bake
