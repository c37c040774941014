#include "render/quality.h"

#include "engine/core/log.h"
#include "engine/core/settings_store.h"

namespace engine {

namespace {
std::optional<QualityTier>& overrideTier() {
    static std::optional<QualityTier> tier;
    return tier;
}
} // namespace

QualityTier RenderQuality::current() {
    if (overrideTier()) return *overrideTier();
    const std::string stored = SettingsStore::GetString(settingKey, "medium");
    if (auto tier = parse(stored)) return *tier;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::warning("setting \"graphics.quality\" is \"" + stored +
                     "\", not low, medium or high; drawing at medium");
    }
    return QualityTier::Medium;
}

QualityLevel RenderQuality::levelOf(QualityTier tier) {
    switch (tier) {
    case QualityTier::Low:
        return {.renderScale = 0.75f};
    case QualityTier::Medium:
        return {.shadows = true,
                .shadowSize = 1024,
                .shadowReach = 45,
                .softShadows = false,
                .textureSide = 256,
                .trilinear = false,
                .terrainBlend = true,
                .particles = 256,
                .clouds = true,
                .antialiasing = false,
                .renderScale = 0.85f};
    case QualityTier::High:
        return {.shadows = true,
                .shadowSize = 2048,
                .shadowReach = 80,
                .softShadows = true,
                .textureSide = 512,
                .trilinear = true,
                .terrainBlend = true,
                .particles = 1024,
                .clouds = true,
                .antialiasing = true,
                .renderScale = 1};
    }
    return {};
}

void RenderQuality::store(QualityTier tier) {
    SettingsStore::SetString(settingKey, name(tier));
}

void RenderQuality::setOverride(std::optional<QualityTier> tier) {
    overrideTier() = tier;
}

bool RenderQuality::chosen() {
    return SettingsStore::HasKey(settingKey);
}

const char* RenderQuality::name(QualityTier tier) {
    switch (tier) {
    case QualityTier::Low:
        return "low";
    case QualityTier::Medium:
        return "medium";
    case QualityTier::High:
        return "high";
    }
    return "medium";
}

std::optional<QualityTier> RenderQuality::parse(std::string_view name) {
    for (QualityTier t : {QualityTier::Low, QualityTier::Medium, QualityTier::High})
        if (name == RenderQuality::name(t)) return t;
    return std::nullopt;
}

} // namespace engine
