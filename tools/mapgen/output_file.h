#pragma once
// Writing one generated file, crash-safe (engine::writeFileAtomically), so a failed run
// never leaves half a scene behind.

#include <filesystem>
#include <string>

namespace mapgen {

// Creates the file's folder when needed. Empty on success, else what went wrong and where.
std::string writeOutputFile(const std::filesystem::path& path, const std::string& content);

} // namespace mapgen
