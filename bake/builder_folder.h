// A builder's folder in the data folder is matched in its exact letter case
// on every system, as POSIX file systems do: a folder that differs only in
// case ("SwitchBake/") is no builder's folder, and the line that skips the
// builder names it, so the designer sees why.
#ifndef BAKE_BAKE_BUILDER_FOLDER_H_
#define BAKE_BAKE_BUILDER_FOLDER_H_

#include <string>
#include <string_view>

namespace bake {

// Why a builder whose folder `folder` is not in `data` is skipped:
// "no folder <shown_data>/<folder>", naming a folder of `data` with the
// same name in another letter case when there is one.
std::string NoFolderReason(const std::string& data, const std::string& shown_data,
                           std::string_view folder);

}  // namespace bake

#endif  // BAKE_BAKE_BUILDER_FOLDER_H_
