// mapgen: the three map scenes "MyGameScene1".."MyGameScene3", their height maps, the guns'
// models the main menu's shop shows and the soldiers' showroom "CharacterPoses".
//
//   mapgen DIR                 writes them into the scenes folder DIR
//   mapgen --check DIR         exits 1, naming the files, when DIR's differ from what it writes
//   mapgen DIR --plans PLANS   also draws every level from above into PLANS, to check a plan by eye

#include "mapgen/gun_models.h"
#include "mapgen/map_plan.h"
#include "mapgen/scene.h"
#include "mapgen/showroom.h"
#include "mapgen/writers/output_file.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {
namespace fs = std::filesystem;

int usage() {
    std::fputs("usage: mapgen DIR [--plans PLANS] | mapgen --check DIR\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    fs::path dir, plans;
    bool checking = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--plans" && i + 1 < argc)
            plans = argv[++i];
        else if (a == "--check")
            checking = true;
        else if (!a.empty() && a[0] != '-' && dir.empty())
            dir = a;
        else
            return usage();
    }
    if (dir.empty() || (checking && !plans.empty())) return usage();

    mapgen::Files scenes, pictures;
    for (auto make : {mapgen::aztecPlan, mapgen::nukePlan, mapgen::dustPlan}) {
        mapgen::MapPlan plan = make();
        if (const std::string error =
                mapgen::buildMapScene(plan, scenes, plans.empty() ? nullptr : &pictures);
            !error.empty()) {
            std::fprintf(stderr, "mapgen: %s\n", error.c_str());
            return 1;
        }
    }
    mapgen::addGunModelPrefabs(scenes);
    mapgen::addShowroom(scenes);
    if (checking) return mapgen::checkOutputFiles(scenes, dir, "mapgen");
    if (const int code = mapgen::writeOutputFiles(scenes, dir, "mapgen")) return code;
    return plans.empty() ? 0 : mapgen::writeOutputFiles(pictures, plans, "mapgen");
}
