/*
 * Finds the content folder by trying one source after another and testing it for
 * scenes/build.json. A folder that was named explicitly is final: if it fails the test, the result
 * carries an error and no other place is tried.
 */
#include "app/content.h"

#include <cstdlib>
#include <system_error>

namespace vornhollow::app {

namespace {

bool holdsContent(const std::filesystem::path& folder) {
    // The error_code form does not throw, so a folder that is missing or cannot be read simply
    // counts as holding no content.
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "scenes" / "build.json", ec);
}

// The running executable's folder, from the kernel's link; empty when that cannot be read.
std::filesystem::path executableFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

ContentFolder named(const std::filesystem::path& folder, const std::string& by) {
    if (holdsContent(folder)) return {folder, {}};
    return {{},
            "no game content in " + folder.string() + " (named by " + by + "): it has no scenes/build.json"};
}

} // namespace

ContentFolder findContent(const std::optional<std::string>& option) {
    if (option) return named(*option, "--content");
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("VORNHOLLOW_CONTENT_DIR"); dir && *dir)
        return named(dir, "VORNHOLLOW_CONTENT_DIR");
    const std::filesystem::path executable = executableFolder();
    if (executable.empty())
        return {{},
                "cannot tell where the program is to find its content; name the folder with --content DIR "
                "or VORNHOLLOW_CONTENT_DIR"};
    // For an executable in /opt/game/bin this gives /opt/game/share/vornhollow; normalising
    // removes the ".." so that the error message reads well.
    const std::filesystem::path beside = (executable / ".." / "share" / ProductName).lexically_normal();
    if (holdsContent(beside)) return {beside, {}};
    return {{},
            "no game content found: looked for scenes/build.json in " + beside.string() +
                " (beside the program); name the folder with --content DIR or VORNHOLLOW_CONTENT_DIR"};
}

} // namespace vornhollow::app
