#pragma once
// The files a reader of outside files must refuse with a clear error, never an abort or a wait:
// a folder, a FIFO (nothing writes to it: a blocking open would hang), and a file without read
// permission (left out as root, where permission bits do not stop reads). The web build's
// file system has folders only: no FIFOs, and no permissions.

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace test_support {

struct UnreadableKind {
    std::string kind;   // "a folder", "a FIFO", "an unreadable file"
    std::string reason; // what engine::readFile says of it
    // Puts one at `path`, replacing whatever was there.
    void (*make)(const std::filesystem::path& path);
};

inline std::vector<UnreadableKind> unreadableKinds() {
    std::vector<UnreadableKind> kinds = {
        {"a folder", "it is a folder, not a file",
         [](const std::filesystem::path& path) {
             std::filesystem::remove_all(path);
             std::filesystem::create_directories(path / "inside");
         }},
    };
#ifndef __EMSCRIPTEN__
    kinds.push_back({"a FIFO", "it is not a regular file", [](const std::filesystem::path& path) {
                         std::filesystem::remove_all(path);
                         ::mkfifo(path.c_str(), 0600);
                     }});
    if (::geteuid() != 0)
        kinds.push_back({"an unreadable file", "permission denied", [](const std::filesystem::path& path) {
                             std::filesystem::remove_all(path);
                             std::ofstream(path) << "{}";
                             std::filesystem::permissions(path, std::filesystem::perms::none);
                         }});
#endif
    return kinds;
}

} // namespace test_support
