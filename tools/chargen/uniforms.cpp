#include "chargen/uniforms.h"

#include "chargen/atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace chargen {

namespace {
struct Rgb {
    float r, g, b;
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
    Rgb mixed(Rgb o, float t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
};

// A hash of integer coordinates and a seed to 0..1, the same on every machine.
float hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth noise on a grid of `cells` across, wrapping at the tile's sides (a sleeve's seam).
float valueNoise(float x, float y, int cells, uint32_t seed) {
    const float fx = x * static_cast<float>(cells), fy = y * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto at = [&](int i, int j) {
        return hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float fractal(float x, float y, int cells, uint32_t seed) {
    return valueNoise(x, y, cells, seed) * 0.6f + valueNoise(x, y, cells * 2, seed + 1) * 0.28f +
           valueNoise(x, y, cells * 4, seed + 2) * 0.12f;
}

// A cloth pattern: the colour at (u, v) of a tile, both 0..1.
using Pattern = std::function<Rgb(float u, float v)>;

Pattern plain(Rgb c, uint32_t seed) {
    return [=](float u, float v) {
        const float weave = 0.94f + 0.06f * hash(static_cast<int>(u * 64), static_cast<int>(v * 64), seed) +
                            0.05f * (valueNoise(u, v, 4, seed) - 0.5f);
        return c * weave;
    };
}

// Blobs of up to three colours over a base, each from its own noise above a threshold; the
// later colours (the darkest, as camouflage has them) in smaller blobs.
Pattern blobs(Rgb base, std::vector<Rgb> colours, int cells, uint32_t seed, float threshold = 0.56f) {
    return [=](float u, float v) {
        Rgb c = base;
        for (size_t i = 0; i < colours.size(); ++i)
            if (fractal(u, v, cells, seed + static_cast<uint32_t>(i) * 7) >
                threshold + 0.05f * static_cast<float>(i))
                c = colours[i];
        return plain(c, seed)(u, v);
    };
}

// Stripes running round the limb, broken by noise: tiger stripe.
Pattern stripes(Rgb base, Rgb stripe, Rgb dark, uint32_t seed) {
    return [=](float u, float v) {
        const float n = fractal(u, v, 3, seed);
        const float s = std::sin((v * 9 + n * 3.5f) * 6.2832f);
        Rgb c = s > 0.45f ? stripe : base;
        if (s > 0.8f && fractal(u, v, 6, seed + 3) > 0.5f) c = dark;
        return plain(c, seed)(u, v);
    };
}

// The blobs on a coarse grid of square cells: a digital pattern.
Pattern digital(Rgb base, std::vector<Rgb> colours, uint32_t seed) {
    const Pattern inner = blobs(base, colours, 3, seed, 0.55f);
    return [=](float u, float v) {
        const float cell = 1.0f / 20;
        return inner((std::floor(u / cell) + 0.5f) * cell, (std::floor(v / cell) + 0.5f) * cell);
    };
}

// Small dark chips with a light edge over a base: chocolate chip.
Pattern chips(Rgb base, Rgb chip, Rgb light, uint32_t seed) {
    return [=](float u, float v) {
        const float n = fractal(u, v, 4, seed);
        const float spots = valueNoise(u, v, 16, seed + 5);
        Rgb c = n > 0.55f ? base.mixed(chip, 0.35f) : base;
        if (spots > 0.78f)
            c = chip;
        else if (spots > 0.72f)
            c = light;
        return plain(c, seed)(u, v);
    };
}

enum class FaceCover { None, Balaclava, Shemagh };

struct Uniform {
    const char* name;
    Pattern jacket, trousers;
    Rgb vest, helmet, gloves, boots;
    Pattern helmetCloth; // null: the helmet plain in its colour, with a band
    FaceCover face = FaceCover::None;
    Rgb skin{0.72f, 0.55f, 0.42f};
    Rgb hair{0.12f, 0.09f, 0.07f};
    Rgb cover{0.08f, 0.08f, 0.08f}; // the balaclava or shemagh's colour
};

uint8_t byte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
}

class Painter {
public:
    Painter() : rgb_(static_cast<size_t>(AtlasSize * AtlasSize * 3), 0) {}
    // Fills the atlas rectangle (in pixels from the bottom left) with f(u, v), u and v 0..1.
    void fill(int x, int y, int w, int h, const std::function<Rgb(float, float)>& f) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const Rgb c = f((static_cast<float>(i) + 0.5f) / static_cast<float>(w),
                                (static_cast<float>(j) + 0.5f) / static_cast<float>(h));
                const int row = AtlasSize - 1 - (y + j); // top row first
                const size_t at = static_cast<size_t>((row * AtlasSize + x + i) * 3);
                rgb_[at] = byte(c.r);
                rgb_[at + 1] = byte(c.g);
                rgb_[at + 2] = byte(c.b);
            }
    }
    std::vector<uint8_t> take() { return std::move(rgb_); }

private:
    std::vector<uint8_t> rgb_;
};

// The face round the head: u 0 at the back, 0.5 at the nose; v up from the jaw to the crown.
Rgb face(const Uniform& uniform, float u, float v) {
    const float du = u - 0.5f; // across the face, the nose at 0
    const float eyeV = atlas::headV(atlas::EyeHeight), browV = atlas::headV(atlas::BrowHeight),
                mouthV = atlas::headV(atlas::MouthHeight);
    Rgb skin = uniform.skin * (0.92f + 0.08f * valueNoise(u, v, 8, 11));
    // Shade towards the back and under the jaw.
    skin = skin * (0.85f + 0.15f * std::cos(du * 6.2832f * 0.8f));
    Rgb c = skin;
    // Hair at the back and above the forehead (mostly under the helmet).
    if (v > 0.72f || (std::abs(du) > 0.3f && v > 0.35f))
        c = uniform.hair * (0.9f + 0.2f * hash(static_cast<int>(u * 64), static_cast<int>(v * 64), 3));
    // Eyes, brows, mouth.
    for (float side : {-1.0f, 1.0f}) {
        const float ex = du - side * 0.072f, ey = v - eyeV;
        const float e = ex * ex / (0.026f * 0.026f) + ey * ey / (0.016f * 0.016f);
        const float iris = (ex * ex + ey * ey) / (0.013f * 0.013f);
        if (e < 1)
            c = iris < 1 ? Rgb{0.1f, 0.08f, 0.06f} : Rgb{0.62f, 0.58f, 0.54f};
        else if (e < 2.2f)
            c = skin * 0.72f; // the socket's shade
        const float bx = du - side * 0.075f, by = v - browV;
        if (std::abs(bx) < 0.038f && std::abs(by) < 0.012f) c = uniform.hair;
    }
    if (std::abs(du) < 0.05f && std::abs(v - mouthV) < 0.012f) c = skin * 0.55f;
    if (std::abs(du) < 0.025f && std::abs(v - (eyeV + mouthV) / 2 + 0.01f) < 0.015f)
        c = skin * 0.82f; // nostrils
    // Ears' shade at the sides.
    if (std::abs(std::abs(du) - 0.22f) < 0.03f && std::abs(v - 0.45f) < 0.08f) c = skin * 0.85f;
    switch (uniform.face) {
    case FaceCover::None:
        break;
    case FaceCover::Balaclava: {
        // Knit cloth over everything but a slit for the eyes.
        const bool slit = std::abs(du) < 0.16f && std::abs(v - eyeV) < 0.055f;
        if (!slit)
            c = uniform.cover * (0.9f + 0.15f * hash(static_cast<int>(u * 64), static_cast<int>(v * 128), 9));
        break;
    }
    case FaceCover::Shemagh: {
        // Checked cloth over the mouth and nose, wrapped round the head below the eyes.
        if (v < eyeV - 0.06f || v > 0.7f) {
            const int cu = static_cast<int>(u * 24), cv = static_cast<int>(v * 24);
            const bool line = cu % 3 == 0 || cv % 3 == 0;
            c = line ? uniform.cover : Rgb{0.86f, 0.84f, 0.78f};
            c = c * (0.88f + 0.12f * valueNoise(u, v, 6, 21));
        }
        break;
    }
    }
    return c;
}

// The carrier: its colour with rows of webbing loops.
Rgb vestAt(Rgb c, float u, float v) {
    const float row = std::fmod(v * 7, 1.0f);
    float s = row < 0.18f ? 0.72f : 1.0f;
    if (std::fmod(u * 20, 1.0f) < 0.12f && row >= 0.18f && row < 0.55f) s = 0.8f;
    return c * (s * (0.95f + 0.05f * valueNoise(u, v, 8, 5)));
}

std::vector<uint8_t> paint(const Uniform& uniform) {
    Painter p;
    p.fill(0, 64, 64, 64, uniform.jacket);
    p.fill(64, 64, 64, 64, uniform.trousers);
    p.fill(0, 32, 32, 32, [&](float u, float v) { return vestAt(uniform.vest, u, v); });
    p.fill(32, 32, 32, 32, [&](float u, float v) {
        Rgb c = uniform.helmetCloth ? uniform.helmetCloth(u, v)
                                    : uniform.helmet * (0.93f + 0.07f * valueNoise(u, v, 6, 2));
        if (v > 0.22f && v < 0.32f) c = c * 0.6f; // a band round it
        if (v < 0.14f) c = c * 0.55f;             // the rim's underside
        return c;
    });
    p.fill(0, 0, 32, 32, [&](float u, float v) {
        Rgb c = uniform.vest * 0.92f;
        if (std::fmod(v * 6, 1.0f) < 0.1f || std::fmod(u * 6, 1.0f) < 0.08f) c = c * 0.75f; // seams
        return c * (0.95f + 0.05f * valueNoise(u, v, 8, 4));
    });
    p.fill(32, 0, 16, 32, [&](float u, float v) {
        Rgb c = uniform.boots * (0.9f + 0.1f * valueNoise(u, v, 6, 7));
        if (v < 0.22f) c = Rgb{0.06f, 0.06f, 0.06f};                   // the sole
        if (std::fmod(v * 10, 1.0f) < 0.12f && v > 0.7f) c = c * 0.7f; // laces
        return c;
    });
    p.fill(48, 0, 16, 32, [&](float u, float v) {
        // Leather: a grain, and creases across where the fingers and the palm bend, so that the
        // closed hand shows its knuckles in the view.
        Rgb c = uniform.gloves * (0.88f + 0.12f * valueNoise(u, v, 5, 8));
        const float bend = std::fmod(v * 3 + 0.5f, 1.0f);
        if (bend < 0.1f) c = c * 0.78f;
        return c;
    });
    p.fill(64, 0, 64, 64, [&](float u, float v) { return face(uniform, u, v); });
    return p.take();
}

const Rgb Olive{0.3f, 0.33f, 0.2f}, Ranger{0.22f, 0.25f, 0.17f}, Coyote{0.5f, 0.42f, 0.3f},
    Tan{0.62f, 0.55f, 0.42f}, Khaki{0.56f, 0.5f, 0.38f}, Black{0.07f, 0.07f, 0.08f},
    Charcoal{0.16f, 0.16f, 0.17f}, Grey{0.38f, 0.38f, 0.39f}, Brown{0.3f, 0.22f, 0.14f},
    Navy{0.12f, 0.15f, 0.22f}, Red{0.6f, 0.12f, 0.1f};
// The player's sleeves and gloves fill a corner of every first-person view: mid tones that the
// sun and the sky's ambient shade, not the near-black an enemy may wear.
const Rgb LightOlive{0.44f, 0.46f, 0.31f}, Slate{0.44f, 0.46f, 0.5f}, Sand{0.68f, 0.6f, 0.46f},
    LightNavy{0.24f, 0.3f, 0.42f}, GloveTan{0.62f, 0.52f, 0.38f}, GloveGrey{0.52f, 0.5f, 0.46f},
    GloveBrown{0.5f, 0.39f, 0.27f};
} // namespace

std::vector<UniformPicture> uniformPictures() {
    const Pattern woodland = blobs(
        {0.33f, 0.36f, 0.22f}, {{0.2f, 0.26f, 0.14f}, {0.34f, 0.25f, 0.15f}, {0.08f, 0.08f, 0.07f}}, 3, 101);
    const Pattern tiger = stripes({0.36f, 0.38f, 0.24f}, {0.2f, 0.22f, 0.13f}, {0.07f, 0.07f, 0.06f}, 131);
    const Pattern urban = blobs({0.34f, 0.34f, 0.35f},
                                {{0.22f, 0.22f, 0.23f}, {0.44f, 0.44f, 0.44f}, {0.1f, 0.1f, 0.11f}}, 3, 151);
    const Pattern blueDigital = digital(
        {0.3f, 0.34f, 0.4f}, {{0.18f, 0.21f, 0.28f}, {0.44f, 0.47f, 0.52f}, {0.1f, 0.12f, 0.16f}}, 171);
    const Pattern desert =
        blobs({0.66f, 0.58f, 0.43f}, {{0.52f, 0.42f, 0.3f}, {0.74f, 0.68f, 0.52f}}, 2, 191, 0.58f);
    const Pattern desertDigital = digital(
        {0.63f, 0.56f, 0.42f}, {{0.5f, 0.42f, 0.3f}, {0.72f, 0.66f, 0.52f}, {0.42f, 0.36f, 0.26f}}, 211);
    const Pattern chip = chips({0.66f, 0.58f, 0.44f}, {0.3f, 0.22f, 0.15f}, {0.82f, 0.79f, 0.7f}, 231);

    const Uniform uniforms[] = {
        {"aztec-woodland", woodland, woodland, Olive, Red, Black, Black, nullptr},
        {"aztec-olive", plain(Olive, 5), woodland, Coyote, Ranger, Brown, Brown, woodland},
        {"aztec-tiger",
         tiger,
         tiger,
         Ranger,
         Black,
         Black,
         Black,
         nullptr,
         FaceCover::Balaclava,
         {0.66f, 0.5f, 0.38f}},
        {"nuke-black", plain(Black * 1.3f, 7), plain(Black * 1.3f, 8), Charcoal, Black, Black, Black, nullptr,
         FaceCover::Balaclava},
        {"nuke-urban", urban, urban, Black, Grey, Black, Black, urban, FaceCover::None, {0.8f, 0.64f, 0.52f}},
        {"nuke-blue",
         blueDigital,
         blueDigital,
         Navy,
         Charcoal,
         Black,
         Black,
         nullptr,
         FaceCover::None,
         {0.52f, 0.37f, 0.27f}},
        {"dust-desert",
         desert,
         desert,
         Coyote,
         Tan,
         Coyote,
         Brown,
         desert,
         FaceCover::None,
         {0.62f, 0.45f, 0.33f}},
        {"dust-khaki",
         plain(Khaki, 9),
         chip,
         Charcoal,
         Charcoal,
         Black,
         Brown,
         nullptr,
         FaceCover::None,
         {0.7f, 0.52f, 0.38f}},
        {"dust-shemagh",
         desertDigital,
         desertDigital,
         Tan,
         Coyote,
         Coyote,
         Brown,
         nullptr,
         FaceCover::Shemagh,
         {0.6f, 0.44f, 0.32f},
         {0.1f, 0.08f, 0.06f},
         Red},
        // The player's: one a map, and the navy of the shop and the test arenas.
        {"player", plain(LightNavy, 13), plain(Navy * 1.3f, 14), Charcoal, Black, GloveTan, Black, nullptr},
        {"player-aztec", plain(LightOlive, 15), woodland, Coyote, Ranger, GloveTan, Brown, nullptr},
        {"player-nuke", plain(Slate, 16), urban, Charcoal, Grey, GloveGrey, Black, nullptr},
        {"player-dust", plain(Sand, 17), chip, Coyote, Tan, GloveBrown, Brown, nullptr},
    };
    std::vector<UniformPicture> out;
    for (const Uniform& u : uniforms) out.push_back({u.name, paint(u)});
    return out;
}

} // namespace chargen
