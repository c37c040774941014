/*
 * Builds materials from JSON files and shares one live object per file among those who ask for it.
 * load() checks the path, tries the cache, and only on a miss reads the file and passes it to
 * parse(), which returns a whole material or throws. load() turns such an exception into a log
 * entry and a null result, so a half-read material never gets out. loadFor() wraps load() and adds
 * which component wanted the material.
 */
#include "render/assets/material_assets.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "render/assets/texture_assets.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace engine {

namespace {

using Json = nlohmann::json;

// Weak pointers keep the cache from owning materials: one is freed when its last user lets go, and
// the next load reads the file again. The expired entry stays in the map until a load of the same
// key replaces it.
std::map<std::string, std::weak_ptr<const Material>, std::less<>>& materialCache() {
    static std::map<std::string, std::weak_ptr<const Material>, std::less<>> loaded;
    return loaded;
}

// Reads one material; throws std::runtime_error saying which field is wrong.
Material parse(const Json& j) {
    if (!j.is_object()) throw std::runtime_error("the file holds no JSON object");
    // Unknown keys are errors, so a misspelling such as "tilesize" is reported instead of leaving
    // the default in place. A new field has to be added here as well as read below.
    static const std::set<std::string> known = {"albedo", "mapping", "tileSize",     "color",
                                                "blend",  "uvScale", "castsShadows", "terrain"};
    for (const auto& [key, value] : j.items())
        if (!known.count(key)) throw std::runtime_error("unknown field \"" + key + "\"");
    auto number = [](const Json& v, const char* field) {
        if (!v.is_number()) throw std::runtime_error(std::string("\"") + field + "\" is not a number");
        return v.get<float>();
    };
    auto picture = [](const Json& v, const char* field) {
        if (!v.is_string()) throw std::runtime_error(std::string("\"") + field + "\" is not a picture path");
        auto texture = TextureAssets::loadTexture(v.get<std::string>());
        if (!texture)
            throw std::runtime_error(std::string("\"") + field + "\": picture \"" + v.get<std::string>() +
                                     "\" could not be loaded");
        // Set while the pointer still allows changes; the material holds the texture as const.
        texture->filterMode = FilterMode::Trilinear;
        return std::shared_ptr<const Texture>(texture);
    };
    // Starts from the struct's defaults, and absent fields keep them: an empty object {} gives a
    // white, opaque material that casts shadows.
    Material m;
    if (j.contains("albedo")) m.albedo = picture(j["albedo"], "albedo");
    if (j.contains("mapping")) {
        const Json& v = j["mapping"];
        // Compared as JSON values, so a number or null here equals neither name and ends in the
        // message below, not in a type error.
        if (v == "World")
            m.mapping = TextureMapping::World;
        else if (v == "MeshUv")
            m.mapping = TextureMapping::MeshUv;
        else
            throw std::runtime_error("\"mapping\" is neither \"World\" nor \"MeshUv\"");
    }
    if (j.contains("tileSize")) {
        m.tileSize = number(j["tileSize"], "tileSize");
        // Tests the stored float: 1e-60 is positive in the file but becomes 0 as a float, and is
        // refused. It applies under either mapping.
        if (!(m.tileSize > 0)) throw std::runtime_error("\"tileSize\" must be above 0");
    }
    if (j.contains("color")) {
        const Json& v = j["color"];
        if (!v.is_array() || (v.size() != 3 && v.size() != 4))
            throw std::runtime_error("\"color\" is not a list of 3 or 4 numbers");
        // Three numbers leave alpha at 1, so [1, 0, 0] is a fully opaque red. Values are not
        // clamped.
        m.color = {number(v[0], "color"), number(v[1], "color"), number(v[2], "color"),
                   v.size() == 4 ? number(v[3], "color") : 1.0f};
    }
    if (j.contains("uvScale")) {
        const Json& v = j["uvScale"];
        if (!v.is_array() || v.size() != 2)
            throw std::runtime_error("\"uvScale\" is not a list of 2 numbers");
        m.uvScale = {number(v[0], "uvScale"), number(v[1], "uvScale")};
    }
    if (j.contains("blend")) {
        const Json& v = j["blend"];
        if (v == "Opaque")
            m.blend = BlendMode::Opaque;
        else if (v == "Transparent")
            m.blend = BlendMode::Transparent;
        else if (v == "Additive")
            m.blend = BlendMode::Additive;
        else
            throw std::runtime_error("\"blend\" is not Opaque, Transparent or Additive");
    }
    if (j.contains("castsShadows")) {
        if (!j["castsShadows"].is_boolean())
            throw std::runtime_error("\"castsShadows\" is not true or false");
        m.castsShadows = j["castsShadows"].get<bool>();
    }
    if (j.contains("terrain")) {
        const Json& t = j["terrain"];
        if (!t.is_object()) throw std::runtime_error("\"terrain\" is not an object");
        // The final else refuses unknown keys here, so known needs no entry for them. Each
        // threshold stands alone: giving only highFrom leaves highTo at 0.7.
        for (const auto& [key, value] : t.items()) {
            if (key == "picture")
                m.terrain.picture = picture(value, "terrain.picture");
            else if (key == "highFrom")
                m.terrain.highFrom = number(value, "terrain.highFrom");
            else if (key == "highTo")
                m.terrain.highTo = number(value, "terrain.highTo");
            else if (key == "steepFrom")
                m.terrain.steepFrom = number(value, "terrain.steepFrom");
            else if (key == "steepTo")
                m.terrain.steepTo = number(value, "terrain.steepTo");
            else
                throw std::runtime_error("unknown field \"terrain." + key + "\"");
        }
    }
    return m;
}

} // namespace

std::shared_ptr<const Material> MaterialAssets::load(const std::string& relativePath) {
    const auto inside = pathInsideFolder(relativePath);
    if (!inside) {
        Log::error("material path \"" + relativePath +
                   "\" must be relative to the scenes folder and stay inside it");
        return nullptr;
    }
    const std::filesystem::path path = TextureAssets::folder() / *inside;
    // The key holds the folder too, so the same relative path under another folder is a separate
    // material. The generic form uses forward slashes on every platform.
    const std::string key = path.generic_string();
    if (auto it = materialCache().find(key); it != materialCache().end())
        if (auto material = it->second.lock()) return material;
    const std::optional<std::string> text = readFile(path);
    if (!text) {
        Log::error("material \"" + relativePath + "\" could not be read");
        return nullptr;
    }
    // Malformed JSON and wrong fields both arrive as std::exception. Nothing is cached on failure,
    // so the next call reads the file and logs again.
    try {
        auto material = std::make_shared<Material>(parse(Json::parse(*text)));
        material->name = relativePath;
        materialCache()[key] = material;
        return material;
    } catch (const std::exception& e) {
        Log::error("material \"" + relativePath + "\": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<const Material> MaterialAssets::loadFor(const Component& owner,
                                                        const std::string& relativePath) {
    // A failure logs twice: load() gives the reason, the entry below names the object and
    // component. The null is passed on, so the caller has to handle it.
    auto material = load(relativePath);
    if (!material)
        Log::error(owner.type().name() + " on " + owner.gameObject()->path() + ": material \"" +
                   relativePath + "\" could not be loaded; drawing it in plain colour");
    return material;
}

} // namespace engine
