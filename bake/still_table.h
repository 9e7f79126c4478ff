// Reading a table that a designer may be saving right now: a spreadsheet
// saves in one go, but a script or an editor that writes the file in place
// in pieces leaves it half written for a moment. A table changed within the
// last second is waited for until it holds still for one, and a table that
// changes while it is read is read again, so the bytes handed on are one
// whole saved version as far as the file's time stamps can tell.
#ifndef BAKE_BAKE_STILL_TABLE_H_
#define BAKE_BAKE_STILL_TABLE_H_

#include <functional>
#include <optional>
#include <string>

namespace bake {

// Reads the table at `path` (`shown` is its name as the user knows it) once
// it holds still; `say` is told, once, when it is waited for. Empty when the
// table is missing; *error set when it is there but cannot be read.
std::optional<std::string> ReadStillTable(const std::string& path, const std::string& shown,
                                          const std::function<void(const std::string&)>& say,
                                          std::string* error);

// Whether the table at `path` is not as it was read: present then or not,
// and then with bytes of the content hash `hash` (content_hash.h).
bool TableDiffers(const std::string& path, bool present, const std::string& hash);

}  // namespace bake

#endif  // BAKE_BAKE_STILL_TABLE_H_
