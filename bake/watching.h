// `bake --watch`: after the first build the data folder's builder folders
// are looked at every second, and once something changed and the folder
// held still for a moment (a save is done) another round is built, until
// Ctrl-C. What is looked at is each file's stamp, not its bytes; the lock
// and backup files of spreadsheet programs are passed over, as they say
// nothing of a table.
#ifndef BAKE_BAKE_WATCHING_H_
#define BAKE_BAKE_WATCHING_H_

#include <functional>
#include <string>

namespace bake {

// Watches the data folder at `data` (`shown_data` as the user named it),
// saying so on standard output unless `quiet` (--json), and calls `round`
// after each change; a round's status, when it is not negative (a round
// with nothing to do), becomes the status returned once bake is stopped.
int Watch(const std::string& data, const std::string& shown_data, bool quiet, int status,
          const std::function<int()>& round);

}  // namespace bake

#endif  // BAKE_BAKE_WATCHING_H_
