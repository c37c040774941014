#pragma once
// Crash-safe file writing: the new content goes to a temporary file beside the target, is
// flushed to the disk and renamed over the target, then the directory is synced. A crash at
// any moment leaves either the old file or the new one, never a torn one.

#include "engine/core/hook.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Returns an empty string on success, else what went wrong. On failure the target is untouched.
std::string writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// Runs with the target's path each time writeFileAtomically has put a file in place: the web
// host copies the saved files to the browser's lasting storage then.
Hook<const std::filesystem::path&>& fileWritten();

// Why a command's output file cannot be written at `path` by writeFileAtomically, or empty when
// it can: the name must be new or a regular file's. A folder, a link, a device or a FIFO is
// refused (the rename would replace it with a plain file), as is an empty name; for the rest the
// temporary file is tried and removed, so an unwritable folder shows before any work is done.
std::string outputFileProblem(const std::filesystem::path& path);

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

// The file a scene's `name` (a picture, a height map, a sound) reaches inside `folder`, links
// followed: none, with `why`, when the name is not a relative path inside the folder or what it
// reaches lies outside the folder's real place. The folder itself may be a link (the build
// tree's content is), and links within it are followed.
std::optional<std::filesystem::path> fileInsideFolder(const std::filesystem::path& folder,
                                                      const std::string& name, std::string* why = nullptr);

// The whole of a file from outside the program (content, settings, saves, command-line inputs),
// or nothing with `why` saying what is wrong: missing, unreadable, a folder, or no regular file
// (a FIFO or a device is refused at once, never waited on nor read without end).
std::optional<std::string> readFile(const std::filesystem::path& path, std::string* why = nullptr);

} // namespace engine
