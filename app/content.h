#pragma once
// Where the program's content (scenes/, config/) lives. In order: the folder named by
// --content DIR, else by $VORNHOLLOW_CONTENT_DIR, else share/vornhollow beside the executable's
// folder (bin/ in an install tree; app/ in the build tree, whose share/vornhollow links to the
// sources). A content folder is one that holds scenes/build.json.

#include <filesystem>
#include <optional>
#include <string>

namespace vornhollow::app {

inline constexpr const char* ProductName = "vornhollow";
inline constexpr const char* ProductTitle = "Vornhollow"; // the window's title

struct ContentFolder {
    std::filesystem::path path; // empty when none was found
    std::string error;          // then: where it looked and how to name another folder
};

// option is the value of --content, if given.
ContentFolder findContent(const std::optional<std::string>& option);

} // namespace vornhollow::app
