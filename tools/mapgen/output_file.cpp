/*
 * Makes the missing parent folders, then passes the content to the atomic writer; a folder error
 * ends the call before anything is written.
 */
#include "mapgen/output_file.h"

#include "engine/core/files.h"

namespace mapgen {

std::string writeOutputFile(const std::filesystem::path& path, const std::string& content) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return "cannot create the folder " + path.parent_path().string() + ": " + ec.message();
    return engine::writeFileAtomically(path, content);
}

} // namespace mapgen
