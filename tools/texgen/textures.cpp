#include "texgen/textures.h"

#include "texgen/noise.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace texgen {

namespace {

struct Rgb {
    double r, g, b;
};

Rgb grey(double v) {
    return {v, v, v};
}

// Flagstones and cobbles: cells with dark joints between them, each stone its own tone, grain
// over all.
Rgb stone(double u, double v) {
    const Cells c = worley(u, v, 6, 11);
    const double joint = smoothstep(0.02, 0.12, c.second - c.nearest);
    const double tone = 0.78 + 0.16 * (static_cast<double>(c.id % 1000) / 1000.0);
    const double grain = 0.85 + 0.3 * fbm(u, v, 16, 4, 12);
    const double pits = fbm(u, v, 48, 2, 13) > 0.78 ? 0.8 : 1.0;
    return grey(std::clamp((0.45 + 0.55 * joint) * tone * grain * pits, 0.0, 1.0));
}

// Sand: fine grains over soft wind ripples.
Rgb sand(double u, double v) {
    const double ripple = triangle(v * 10 + 0.8 * fbm(u, v, 4, 3, 21));
    const double grains = fbm(u, v, 64, 2, 22);
    const double patches = fbm(u, v, 4, 3, 23);
    return grey(0.72 + 0.1 * ripple + 0.12 * grains + 0.1 * patches);
}

// Cast concrete: blotches, fine grain, a few pits, the formwork's joint along the tile's edge.
Rgb concrete(double u, double v) {
    const double blotch = fbm(u, v, 4, 4, 31);
    const double grain = fbm(u, v, 64, 2, 32);
    const double pit = unit(static_cast<int>(u * 128), static_cast<int>(v * 128), 33) > 0.985 ? 0.7 : 1.0;
    const double edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    const double seam = edge < 0.006 ? 0.7 : 1.0;
    return grey((0.7 + 0.16 * blotch + 0.1 * grain) * pit * seam);
}

// Plaster and adobe render: a soft trowelled surface with faint hairline cracks.
Rgb plaster(double u, double v) {
    const double trowel = fbm(u, v, 3, 5, 41);
    const Cells c = worley(u, v, 4, 42);
    const double crack = c.second - c.nearest < 0.02 && fbm(u, v, 8, 2, 43) > 0.55 ? 0.82 : 1.0;
    const double grain = fbm(u, v, 64, 2, 44);
    return grey((0.78 + 0.14 * trowel + 0.06 * grain) * crack);
}

// Steel sheet: brushed streaks along x, a panel seam round the tile, rivets at its corners.
Rgb metal(double u, double v) {
    const double brushed = fbm(u, v, 4, 4, 51, 1) * 0.4 + valueNoise(u, v, 2, 96, 52) * 0.6;
    const double edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    const double seam = edge < 0.008 ? 0.6 : (edge < 0.016 ? 1.08 : 1.0);
    double rivet = 1;
    for (double cx : {0.05, 0.95})
        for (double cy : {0.05, 0.5, 0.95}) {
            const double d = std::sqrt((u - cx) * (u - cx) + (v - cy) * (v - cy));
            if (d < 0.014) rivet = d < 0.009 ? 1.15 : 0.7;
        }
    const double rust = fbm(u, v, 6, 3, 53) > 0.72 ? 0.86 : 1.0;
    return grey(std::clamp((0.74 + 0.16 * brushed) * seam * rivet * rust, 0.0, 1.0));
}

// Planks across the tile: grain rings drawn out along x, each plank its own tone and offset,
// dark gaps between them.
Rgb wood(double u, double v) {
    constexpr int planks = 4;
    const int plank = std::min(static_cast<int>(v * planks), planks - 1);
    const double within = v * planks - plank;
    const double shift = unit(plank, 0, 61);
    const double ring = triangle((within + 0.25 * fbm(u + shift, v, 4, 3, 62, 1)) * 5 + shift * 3);
    const double fibre = valueNoise(u, v, 8, 160, 63);
    const double tone = 0.78 + 0.14 * unit(plank, 1, 64);
    const double gap = within < 0.03 || within > 0.97 ? 0.45 : 1.0;
    // Knots: a few dark rings per plank.
    const Cells k = worley(u, v, 3, 65 + static_cast<uint32_t>(plank));
    const double knot = k.nearest < 0.08 ? 0.7 + 3 * k.nearest : 1.0;
    return grey(std::clamp((tone + 0.12 * ring + 0.06 * fibre) * gap * knot, 0.0, 1.0));
}

// Leaves: overlapping rounded leaves, lit at their tops, with dark gaps between.
Rgb foliage(double u, double v) {
    const Cells c = worley(u, v, 14, 71);
    const double leaf = smoothstep(0.55, 0.25, c.nearest);
    const double tone = 0.7 + 0.3 * (static_cast<double>(c.id % 997) / 997.0);
    const double vein = c.second - c.nearest < 0.05 ? 0.8 : 1.0;
    return grey(std::clamp((0.35 + 0.65 * leaf) * tone * vein * (0.9 + 0.2 * fbm(u, v, 8, 2, 72)), 0.0, 1.0));
}

// Grass: short blades (streaks finer across than along), in patches of lighter and darker turf.
Rgb grass(double u, double v) {
    const double blades = valueNoise(u, v, 128, 24, 81) * 0.6 + valueNoise(u, v, 96, 16, 82) * 0.4;
    const double patches = fbm(u, v, 4, 4, 83);
    const double dry = fbm(u, v, 8, 3, 84) > 0.66 ? 1.08 : 1.0;
    return grey(std::clamp((0.62 + 0.28 * blades + 0.14 * patches) * dry, 0.0, 1.0));
}

// Bare rock: ridged noise with strata across it.
Rgb rock(double u, double v) {
    const double ridged = 1 - std::abs(2 * fbm(u, v, 4, 5, 91) - 1);
    const double strata = triangle(v * 6 + 0.6 * fbm(u, v, 3, 3, 92));
    const double grain = fbm(u, v, 48, 2, 93);
    return grey(std::clamp(0.52 + 0.3 * ridged + 0.1 * strata + 0.12 * grain, 0.0, 1.0));
}

// Bricks in running bond, light mortar between them.
Rgb brick(double u, double v) {
    constexpr int rows = 8, across = 4;
    const int row = std::min(static_cast<int>(v * rows), rows - 1);
    const double x = u * across + (row % 2 ? 0.5 : 0.0);
    const int column = static_cast<int>(std::floor(x));
    const double fx = x - column, fy = v * rows - row;
    const bool mortar = fx < 0.04 || fx > 0.96 || fy < 0.07 || fy > 0.93;
    if (mortar) return grey(0.92 + 0.06 * fbm(u, v, 32, 2, 101));
    const double tone = 0.68 + 0.18 * unit(wrap(column, across), row, 102);
    return grey(std::clamp(tone * (0.9 + 0.2 * fbm(u, v, 32, 3, 103)), 0.0, 1.0));
}

// Woodland camouflage cloth: four colours in blotches, with the weave's fine grain.
Rgb camo(double u, double v) {
    const Rgb khaki{0.55, 0.5, 0.36}, green{0.3, 0.36, 0.2}, brown{0.36, 0.26, 0.17}, black{0.12, 0.12, 0.1};
    const double a = fbm(u, v, 4, 4, 111), b = fbm(u, v, 5, 4, 112);
    Rgb c = khaki;
    if (a > 0.52) c = green;
    if (b > 0.58) c = brown;
    if (a < 0.36 && b > 0.45) c = black;
    const double weave = 0.92 + 0.08 * triangle(u * 128) * triangle(v * 128);
    return {c.r * weave, c.g * weave, c.b * weave};
}

Picture make(const std::string& name, int size, const std::function<Rgb(double, double)>& at) {
    Picture p{name, size, {}};
    p.rgb.reserve(static_cast<size_t>(size) * static_cast<size_t>(size) * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgb c = at((x + 0.5) / size, (y + 0.5) / size);
            for (double channel : {c.r, c.g, c.b})
                p.rgb.push_back(static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255)));
        }
    return p;
}

} // namespace

std::vector<Picture> makePictures() {
    return {make("stone", 256, stone),     make("sand", 256, sand),   make("concrete", 256, concrete),
            make("plaster", 256, plaster), make("metal", 256, metal), make("wood", 256, wood),
            make("foliage", 256, foliage), make("grass", 256, grass), make("rock", 256, rock),
            make("brick", 256, brick),     make("camo", 256, camo)};
}

} // namespace texgen
