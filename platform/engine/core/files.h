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

// The temporary name writeFileAtomically uses for target (".NAME.tmp" in the same directory).
std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

// Removes a temporary file left by a write that was interrupted. Returns true if one was removed.
bool removeStaleTemporary(const std::filesystem::path& target);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

} // namespace engine
