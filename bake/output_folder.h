// The output folder of a build, and bake's own files in it: the databases
// land at its top, each moved in whole once its builder is done; bake keeps
// its lock, build state, scratch folders and the builders' logs under
// <OUT>/.bake, and writes nowhere else (a link planted at its own folders
// is refused, not followed).
#ifndef BAKE_BAKE_OUTPUT_FOLDER_H_
#define BAKE_BAKE_OUTPUT_FOLDER_H_

#include <string>
#include <string_view>

#include "bake/build_record.h"
#include "bake/builder_job.h"
#include "bake/set_up_trouble.h"

namespace bake {

class OutputFolder {
 public:
  // `out` is the folder's absolute path, `shown` as the user named it.
  OutputFolder(std::string out, std::string shown);

  // Makes <OUT>/.bake/logs. False, with the trouble said, when the folder
  // cannot be used.
  bool Prepare(SetUpTrouble* trouble) const;

  // The file or folder `name` of bake's own, and as the user is shown it.
  std::string Own(std::string_view name) const;
  std::string ShownOwn(std::string_view name) const;
  // Where the builder's database lands.
  std::string Database(const BuilderInfo& info) const;
  const std::string& shown() const { return shown_; }

  // After a builder ran in job->work: keeps its standard output as its log,
  // and moves the database it wrote in, recording it in `record`. A
  // database that cannot be moved in fails the builder; one it did not
  // write leaves the earlier one, which the outcome then mentions.
  void Publish(Job* job, BuildRecord* record) const;

 private:
  std::string out_;
  std::string shown_;
  std::string own_;  // <OUT>/.bake
};

}  // namespace bake

#endif  // BAKE_BAKE_OUTPUT_FOLDER_H_
