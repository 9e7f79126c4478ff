// How a run names and moves whole files between the data folder, the
// builders' scratch folders and the output folder. Every file goes through
// the platform's handles that no child inherits and that share a file still
// held for a moment by a builder's own children: builders run on other
// threads meanwhile, and on Windows a handle leaked into one of them would
// refuse another builder its table ("Sharing violation").
#ifndef BAKE_BAKE_RUN_FILES_H_
#define BAKE_BAKE_RUN_FILES_H_

#include <string>
#include <string_view>

namespace bake {

// `name` in `folder`, in the system's separators.
std::string Joined(const std::string& folder, std::string_view name);

// The file's bytes; empty when it cannot be read.
std::string ReadOrEmpty(const std::string& path);

// Writes a file whole (a scratch copy or a log); false when it cannot.
bool WriteWhole(const std::string& path, const std::string& bytes);

}  // namespace bake

#endif  // BAKE_BAKE_RUN_FILES_H_
