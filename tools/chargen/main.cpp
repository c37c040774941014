// chargen: the soldiers' skeletons, clips, meshes and uniforms, under "characters/" of the
// scenes folder.
//
//   chargen DIR                 writes them into the scenes folder DIR
//   chargen --check DIR         exits 1, naming the files, when DIR's differ from what it writes
//   chargen --preview PICTURES [CLIP]
//                               draws the soldier and the arms in their clips' poses, to check by eye

#include "chargen/characters.h"
#include "chargen/preview_sheets.h"
#include "mapgen/writers/output_file.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {
namespace fs = std::filesystem;

int usage() {
    std::fputs("usage: chargen DIR | chargen --check DIR | chargen --preview PICTURES [CLIP]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) return usage();
    const std::string first = argv[1];
    if (first == "--preview" && argc >= 3)
        return mapgen::writeOutputFiles(chargen::previewSheets(argc == 4 ? argv[3] : ""), argv[2], "chargen");
    if (argc == 3 && first != "--check") return usage();
    if (argc == 4 || (argc == 2 && !first.empty() && first[0] == '-')) return usage();
    const fs::path dir = argv[argc - 1];
    const chargen::Files files = chargen::characterFiles();
    return first == "--check" ? mapgen::checkOutputFiles(files, dir, "chargen")
                              : mapgen::writeOutputFiles(files, dir, "chargen");
}
