#pragma once
// The save-file tool for players' support and testers, run as `vornhollow save ...`:
//   save [--data-dir DIR] show               the file as a table: key, kind, value
//   save [--data-dir DIR] get KEY            the text form of one value
//   save [--data-dir DIR] set KEY KIND VALUE changes or adds one entry, written crash-safely
//   save [--data-dir DIR] check              lists each problem with its entry and offset
// KIND is a kind name of the file ("System.Int32") or int, float, bool, string. Without
// --data-dir the game's persistent data directory is used. The tool works on the file itself,
// not on the running game's store.

#include "storage/prefs_line.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Vornhollow {

// args are the words after "save". Returns 0 on success, 1 when check finds a problem or get
// finds no readable value, 2 for a usage error or a file that cannot be read or written.
int runSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The 52 keys DataCentre stores, with their kinds, in the order of its field list.
const std::vector<std::pair<std::string, PrefKind>>& storedKeys();

} // namespace Vornhollow
