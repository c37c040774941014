#pragma once
// Crash-safe file writing: the new content goes to a temporary file beside the target, is
// flushed to the disk and renamed over the target, then the directory is synced. A crash at
// any moment leaves either the old file or the new one, never a torn one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Returns an empty string on success, else what went wrong. On failure the target is untouched.
std::string writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// The temporary name writeFileAtomically uses for target in this process (".NAME.PID.tmp" in
// the same directory): processes writing the same file never share one, so none can cut
// another's write short. Within a process the writes of one target take turns.
std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

// Removes the temporary files of target left by interrupted writes: this process's, those of
// processes no longer running, and the older ".NAME.tmp". Returns true if one was removed.
bool removeStaleTemporary(const std::filesystem::path& target);

// `name` as a path inside a folder, normalized: none when it is empty, absolute or leaves the
// folder through "..".
std::optional<std::filesystem::path> pathInsideFolder(const std::string& name);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

} // namespace engine
