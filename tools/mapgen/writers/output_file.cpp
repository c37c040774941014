/*
 * Writes a set of generated files into a folder, or compares the folder with that set, from the
 * same map of relative path to bytes. Writing stops at the first failure, while checking goes on
 * to the end so that one run names every difference.
 */
#include "mapgen/writers/output_file.h"

#include "engine/core/files.h"

#include <cstdio>
#include <optional>

namespace mapgen {

std::string writeOutputFile(const std::filesystem::path& path, const std::string& content) {
    std::error_code ec;
    // A bare file name has no parent and skips this step; a folder that already exists is not an
    // error, so ec stays clear.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return "cannot create the folder " + path.parent_path().string() + ": " + ec.message();
    return engine::writeFileAtomically(path, content);
}

int writeOutputFiles(const std::map<std::string, std::string>& files, const std::filesystem::path& dir,
                     const char* tool) {
    // Files go out in the map's name order, and those written before a failure stay in place.
    for (const auto& [name, bytes] : files)
        if (const std::string error = writeOutputFile(dir / name, bytes); !error.empty()) {
            std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
            return 1;
        }
    return 0;
}

int checkOutputFiles(const std::map<std::string, std::string>& files, const std::filesystem::path& dir,
                     const char* tool) {
    int stale = 0;
    for (const auto& [name, bytes] : files) {
        const std::optional<std::string> held = engine::readFile(dir / name);
        // The comparison is byte for byte, so even a changed line ending counts as stale. Files in
        // the folder that the map does not name go unnoticed.
        if (!held || *held != bytes) {
            std::fprintf(stderr, "%s: %s is not what the generator writes%s\n", tool,
                         (dir / name).string().c_str(), held ? "" : " (missing)");
            ++stale;
        }
    }
    if (stale > 0)
        std::fprintf(stderr, "%s: run `%s scenes` from the repository and commit the result\n", tool, tool);
    return stale > 0 ? 1 : 0;
}

} // namespace mapgen
