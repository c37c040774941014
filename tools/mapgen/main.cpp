// mapgen: the three map scenes "MyGameScene1".."MyGameScene3", their height maps, the guns'
// models the main menu's shop shows and the soldiers' showroom "CharacterPoses".
//
//   mapgen DIR                 writes them into the scenes folder DIR
//   mapgen --check DIR         exits 1, naming the files, when DIR's differ from what it writes
//   mapgen DIR --plans PLANS   also draws every level from above into PLANS, to check a plan by eye

#include "engine/core/files.h"
#include "mapgen/gun_models.h"
#include "mapgen/map_plan.h"
#include "mapgen/output_file.h"
#include "mapgen/scene.h"
#include "mapgen/showroom.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {
namespace fs = std::filesystem;

int usage() {
    std::fputs("usage: mapgen DIR [--plans PLANS] | mapgen --check DIR\n", stderr);
    return 2;
}

int write(const mapgen::Files& files, const fs::path& dir) {
    for (const auto& [name, bytes] : files)
        if (const std::string error = mapgen::writeOutputFile(dir / name, bytes); !error.empty()) {
            std::fprintf(stderr, "mapgen: %s\n", error.c_str());
            return 1;
        }
    return 0;
}

int check(const mapgen::Files& files, const fs::path& dir) {
    int stale = 0;
    for (const auto& [name, bytes] : files) {
        const std::optional<std::string> held = engine::readFile(dir / name);
        if (!held || *held != bytes) {
            std::fprintf(stderr, "mapgen: %s is not what the generator writes%s\n",
                         (dir / name).string().c_str(), held ? "" : " (missing)");
            ++stale;
        }
    }
    if (stale > 0)
        std::fputs("mapgen: run `mapgen scenes` from the repository and commit the result\n", stderr);
    return stale > 0 ? 1 : 0;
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
    if (checking) return check(scenes, dir);
    if (const int code = write(scenes, dir)) return code;
    return plans.empty() ? 0 : write(pictures, plans);
}
