// chargen: the soldiers' skeletons, clips, meshes and uniforms, under "characters/" of the
// scenes folder.
//
//   chargen DIR                 writes them into the scenes folder DIR
//   chargen --check DIR         exits 1, naming the files, when DIR's differ from what it writes
//   chargen --preview PICTURES [CLIP]
//                               draws the soldier and the arms in their clips' poses, to check by eye

#include "chargen/characters.h"
#include "chargen/preview_sheets.h"
#include "engine/core/files.h"
#include "mapgen/output_file.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {
namespace fs = std::filesystem;

int usage() {
    std::fputs("usage: chargen DIR | chargen --check DIR | chargen --preview PICTURES [CLIP]\n", stderr);
    return 2;
}

int write(const chargen::Files& files, const fs::path& dir) {
    for (const auto& [name, bytes] : files)
        if (const std::string error = mapgen::writeOutputFile(dir / name, bytes); !error.empty()) {
            std::fprintf(stderr, "chargen: %s\n", error.c_str());
            return 1;
        }
    return 0;
}

int check(const chargen::Files& files, const fs::path& dir) {
    int stale = 0;
    for (const auto& [name, bytes] : files) {
        const std::optional<std::string> held = engine::readFile(dir / name);
        if (!held || *held != bytes) {
            std::fprintf(stderr, "chargen: %s is not what the generator writes%s\n",
                         (dir / name).string().c_str(), held ? "" : " (missing)");
            ++stale;
        }
    }
    if (stale > 0)
        std::fputs("chargen: run `chargen scenes` from the repository and commit the result\n", stderr);
    return stale > 0 ? 1 : 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) return usage();
    const std::string first = argv[1];
    if (first == "--preview" && argc >= 3)
        return write(chargen::previewSheets(argc == 4 ? argv[3] : ""), argv[2]);
    if (argc == 3 && first != "--check") return usage();
    if (argc == 4 || (argc == 2 && !first.empty() && first[0] == '-')) return usage();
    const fs::path dir = argv[argc - 1];
    const chargen::Files files = chargen::characterFiles();
    return first == "--check" ? check(files, dir) : write(files, dir);
}
