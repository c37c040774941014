#pragma once
// Writing generated files, crash-safe (engine::writeFileAtomically), so a failed run never
// leaves half a scene behind; and checking committed files against what a generator writes.
// mapgen and chargen share these.

#include <filesystem>
#include <map>
#include <string>

namespace mapgen {

// Creates the file's folder when needed. Empty on success, else what went wrong and where.
std::string writeOutputFile(const std::filesystem::path& path, const std::string& content);

// Every file (path under `dir` → bytes) written; 1 and the error on stderr, prefixed with
// `tool`, at the first that cannot be, else 0.
int writeOutputFiles(const std::map<std::string, std::string>& files, const std::filesystem::path& dir,
                     const char* tool);

// 0 when every file under `dir` holds exactly its bytes; else 1, each stale or missing file
// named on stderr and how to make them again (`tool scenes`).
int checkOutputFiles(const std::map<std::string, std::string>& files, const std::filesystem::path& dir,
                     const char* tool);

} // namespace mapgen
