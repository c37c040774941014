// texgen: the surface pictures (stone, sand, concrete, plaster, metal, wood, foliage, grass,
// rock, brick, camo cloth) and the material files that lay them on the maps' surfaces.
//
//   texgen DIR           writes DIR/textures/*.png and DIR/materials/*.json (DIR: the scenes folder)
//   texgen --check DIR   exits 1, naming the files, when DIR's differ from what it writes

#include "engine/core/files.h"
#include "mapgen/writers/output_file.h"
#include "mapgen/writers/png_writer.h"
#include "texgen/materials.h"
#include "texgen/textures.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

int usage() {
    std::fputs("usage: texgen DIR | texgen --check DIR\n", stderr);
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    fs::path dir;
    bool checking = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            checking = true;
        else if (!a.empty() && a[0] != '-' && dir.empty())
            dir = a;
        else
            return usage();
    }
    if (dir.empty()) return usage();

    std::vector<std::pair<std::string, std::string>> files = texgen::makeMaterialFiles();
    for (const texgen::Picture& p : texgen::makePictures())
        files.emplace_back("textures/" + p.name + ".png", mapgen::pngRgb8(p.size, p.size, p.rgb));

    int stale = 0;
    for (const auto& [name, bytes] : files) {
        if (checking) {
            const std::optional<std::string> held = engine::readFile(dir / name);
            if (!held || *held != bytes) {
                std::fprintf(stderr, "texgen: %s is not what the generator writes%s\n",
                             (dir / name).string().c_str(), held ? "" : " (missing)");
                ++stale;
            }
        } else if (const std::string error = mapgen::writeOutputFile(dir / name, bytes); !error.empty()) {
            std::fprintf(stderr, "texgen: %s\n", error.c_str());
            return 1;
        }
    }
    if (stale > 0)
        std::fputs("texgen: run `texgen scenes` from the repository and commit the result\n", stderr);
    return stale > 0 ? 1 : 0;
}
