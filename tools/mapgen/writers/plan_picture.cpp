/*
 * Paints a map from above into an RGB buffer and hands it to pngRgb8. Each pixel is turned into a
 * world point, coloured by the height of the ground and painted over where a footprint covers it;
 * a level's marks come last so that they lie on top. Canvas holds the conversion between pixels
 * and metres for both steps.
 */
#include "mapgen/writers/plan_picture.h"

#include "mapgen/writers/png_writer.h"

#include <algorithm>

namespace mapgen {

namespace {
struct Canvas {
    int side;
    double half; // metres from the centre to an edge
    std::vector<uint8_t> rgb;

    V2 world(int px, int py) const { // pixel centre; row 0 is the north edge
        // With side 100 and half 50 a pixel is one metre wide, so pixel (0, 0) is at x = -49.5, z
        // = 49.5.
        return {-half + (px + 0.5) * 2 * half / side, half - (py + 0.5) * 2 * half / side};
    }
    void set(int px, int py, Colour c) {
        // Clipping here lets dot() draw marks that overlap the picture's edge.
        if (px < 0 || py < 0 || px >= side || py >= side) return;
        uint8_t* p = &rgb[static_cast<size_t>((py * side + px) * 3)];
        // The clamp keeps the cast within a byte, and the added 0.5 rounds to the nearest: 0.5
        // becomes 128.
        p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0, 1.0) * 255 + 0.5);
        p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0, 1.0) * 255 + 0.5);
        p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0, 1.0) * 255 + 0.5);
    }
    void dot(V2 at, double radius, Colour c) {
        const double scale = side / (2 * half);
        // The reverse of world(): z grows northwards while rows count downwards, hence half - z.
        const int cx = static_cast<int>((at.x + half) * scale), cy = static_cast<int>((half - at.z) * scale);
        // At least one pixel, so a mark still shows as a five-pixel cross in a small picture.
        const int r = std::max(1, static_cast<int>(radius * scale));
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r) set(cx + x, cy + y, c);
    }
};

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
} // namespace

std::string planPicture(const MapPlan& plan, const WorldBuilder& world, int pixels, const BuiltLevel* level,
                        const LevelPlan* levelPlan) {
    // The extra 2 metres leave a margin around the play area.
    Canvas c{pixels, plan.playHalf + 2, std::vector<uint8_t>(static_cast<size_t>(pixels * pixels * 3))};
    const Terrain& t = *plan.terrain;
    for (int py = 0; py < pixels; ++py)
        for (int px = 0; px < pixels; ++px) {
            const V2 p = c.world(px, py);
            Colour colour = mix(plan.look.grass, plan.look.peak, t.heightAt(p) / t.maxHeight());
            // Below any real height, so a footprint of height 0 is still drawn as solid.
            double tallest = -1;
            for (const Footprint& f : world.footprints()) {
                // The offset is measured along the rectangle's own two axes, so a turned footprint
                // is tested like a straight one. Where several overlap, the tallest sets the
                // shade.
                const V2 d = p - f.centre;
                const V2 ax = along(f.yaw + 90), az = along(f.yaw);
                if (std::fabs(d.x * ax.x + d.z * ax.z) <= f.half.x &&
                    std::fabs(d.x * az.x + d.z * az.z) <= f.half.z)
                    tallest = std::max(tallest, f.height);
            }
            // The shade grows with height up to 12 metres: 6 gives the middle tone, and anything
            // above 12 the lightest.
            if (tallest >= 0)
                colour = mix(Colour{0.25, 0.24, 0.22}, Colour{0.92, 0.9, 0.85}, std::min(tallest / 12, 1.0));
            c.set(px, py, colour);
        }
    if (level) {
        if (levelPlan && levelPlan->story != Story::None) c.dot(levelPlan->goal, 3, {1, 0.85, 0.1});
        for (V2 k : level->healthKits) c.dot(k, 0.9, {1, 1, 1});
        for (V2 e : level->enemies) c.dot(e, 0.9, {0.9, 0.1, 0.1});
        c.dot(level->spawn, 1.3, {0.1, 0.4, 1});
        // A smaller dot 3 metres ahead of the spawn point shows which way the player faces.
        c.dot(level->spawn + along(level->spawnYaw) * 3, 0.6, {0.1, 0.4, 1});
    }
    return pngRgb8(pixels, pixels, c.rgb);
}

} // namespace mapgen
