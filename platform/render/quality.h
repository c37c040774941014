#pragma once
// The graphics quality tier: what a picture may cost. Kept in the engine's settings store under
// "graphics.quality" ("low", "medium" or "high"); the settings screen and the hosts change it
// there. A process may override it without saving (`vornhollow shot --quality high`).
//
//   low     no shadows, pictures at most 128 texels a side, one picture on terrains, 64
//           particles, plain sky, the 3-D view drawn at 75 % of its size
//   medium  one shadow map fitted to the nearby view, 256 texels, terrains blend rock in by
//           height and slope, 256 particles, clouds, the view at 80 %
//   high    a larger shadow map reaching farther, 512 texels filtered between mipmap levels,
//           1024 particles, clouds, the view at 85 % with its edges smoothed (FXAA)

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class QualityTier { Low, Medium, High };

struct QualityLevel {
    bool shadows = false;
    int shadowSize = 0;        // texels a side
    float shadowReach = 0;     // metres from the camera
    int textureSide = 128;     // pictures are halved until they fit
    bool trilinear = false;    // blends between mipmap levels (else the nearest level)
    bool terrainBlend = false; // terrains blend a second picture by height and slope
    int particles = 64;        // the most alive at once
    bool clouds = false;
    bool antialiasing = false;
    // The 3-D view of a large picture is drawn at this share of its size and stretched onto it
    // (a software renderer, and a phone's, pays by the pixel); canvases stay sharp.
    float renderScale = 1;
};

class RenderQuality {
public:
    static constexpr std::string_view settingKey = "graphics.quality";

    // The override if one is set, else the stored setting, else Medium.
    static QualityTier current();
    static QualityLevel level() { return levelOf(current()); }
    static QualityLevel levelOf(QualityTier tier);
    // Stores the tier in the settings (saved with them).
    static void store(QualityTier tier);
    // For this process only, never saved; nullopt: back to the stored setting.
    static void setOverride(std::optional<QualityTier> tier);
    // Whether a tier was ever stored (a first start has none).
    static bool chosen();

    static const char* name(QualityTier tier); // "low", "medium", "high"
    static std::optional<QualityTier> parse(std::string_view name);

    // The tier this machine draws fast enough: a short measurement of a busy frame, drawn
    // offscreen at width × height. Medium without OpenGL (nothing 3-D is drawn then).
    static QualityTier measure(int width, int height);
};

} // namespace engine
