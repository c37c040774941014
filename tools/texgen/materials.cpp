#include "texgen/materials.h"

#include <nlohmann/json.hpp>

namespace texgen {

namespace {

using Json = nlohmann::ordered_json;

// The pictures average about 0.85: the colour lifts them back so a surface keeps the tint its
// scene gives it.
constexpr double lift = 1.15;

Json surface(const std::string& picture, double tileSize) {
    Json m;
    m["albedo"] = "textures/" + picture + ".png";
    m["mapping"] = "World";
    m["tileSize"] = tileSize;
    m["color"] = Json::array({lift, lift, lift, 1});
    return m;
}

Json terrain(const std::string& low, const std::string& rock, double tileSize, double highFrom,
             double highTo) {
    Json m = surface(low, tileSize);
    m["terrain"] = {{"picture", "textures/" + rock + ".png"},
                    {"highFrom", highFrom},
                    {"highTo", highTo},
                    {"steepFrom", 0.2},
                    {"steepTo", 0.42}};
    return m;
}

} // namespace

std::vector<std::pair<std::string, std::string>> makeMaterialFiles() {
    std::vector<std::pair<std::string, Json>> all = {
        {"stone", surface("stone", 2.5)},
        {"sand", surface("sand", 3)},
        {"concrete", surface("concrete", 3)},
        {"plaster", surface("plaster", 2.5)},
        {"metal", surface("metal", 2)},
        {"wood", surface("wood", 1.5)},
        {"foliage", surface("foliage", 1.5)},
        {"brick", surface("brick", 1.6)},
        {"camo", surface("camo", 1)},
        {"rock", surface("rock", 4)},
        // The maps' ground: turf or sand below, rock up the slopes and on the heights.
        {"terrain-jungle", terrain("grass", "rock", 4, 0.5, 0.8)},
        {"terrain-plant", terrain("concrete", "rock", 5, 0.6, 0.9)},
        {"terrain-desert", terrain("sand", "rock", 4, 0.6, 0.9)},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& [name, json] : all) files.emplace_back("materials/" + name + ".json", json.dump(2) + "\n");
    return files;
}

} // namespace texgen
