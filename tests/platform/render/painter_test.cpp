// Flat drawing details the widgets rely on.
#include "render/painter.h"
#include "render/render_texture.h"
#include "render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

// The label "12" turned by `degrees` about the middle of a 64 × 64 picture.
RenderTexture turnedLabel(float degrees) {
    RenderTexture picture(64, 64);
    Painter2D painter(picture);
    painter.clear(Color::clear());
    const float a = degrees * 0.017453292f, c = std::cos(a), s = std::sin(a);
    painter.setTransform({c, -s, -s, -c, 32, 32}); // y up, turned counter-clockwise
    TextStyle style;
    style.size = 17;
    style.alignX = style.alignY = 0.5f;
    style.wrap = false;
    painter.drawText("12", {-18, -11, 36, 22}, style);
    return picture;
}

int differences(const RenderTexture& a, const RenderTexture& b) {
    int n = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) n += a.GetPixel32(x, y).a != b.GetPixel32(x, y).a;
    return n;
}

// A text turning a little from picture to picture (a compass card) is drawn at the nearest
// quarter degree, so its glyphs are made once per angle rather than once per picture.
TEST(PainterTest, TurnedTextIsDrawnAtTheNearestQuarterDegree) {
    const RenderTexture at30 = turnedLabel(30);
    EXPECT_EQ(differences(at30, turnedLabel(30.1f)), 0);
    EXPECT_EQ(differences(at30, turnedLabel(29.9f)), 0);
    EXPECT_GT(differences(at30, turnedLabel(31)), 10);
    EXPECT_GT(differences(at30, turnedLabel(0)), 10);
}

// Colours whose channels are all within a step of each other's.
bool same(Color32 a, Color32 b) {
    auto near = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= 1; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

// At a scale that puts a widget's edges between pixels (a 1280 × 720 layout drawn at 960 × 540),
// a dark overlay laid over a button of the same rectangle covers it whole: no line of the button
// shows around the overlay, and each edge pixel is either outside or inside.
TEST(PainterTest, StraightEdgesBetweenPixelsLeaveNoLineOfWhatIsUnder) {
    const Color orange{0.95f, 0.6f, 0.1f, 1}, lock{0.02f, 0.03f, 0.05f, 0.86f};
    Texture2D white(1, 1);
    white.SetPixel(0, 0, Color::white());
    white.Apply();
    const Rect rect{10, 10, 60, 60}; // pixels 7.5 to 52.5 at three quarters
    for (const bool picture : {false, true}) {
        RenderTexture surface(64, 64);
        {
            Painter2D painter(surface);
            painter.clear(Color::black());
            painter.setTransform({0.75f, 0, 0, -0.75f, 0, 64});
            painter.fillRect(rect, orange);
            if (picture)
                painter.drawImage(white, {0, 0, 1, 1}, rect, lock);
            else
                painter.fillRect(rect, lock);
        }
        const Color32 inside = surface.GetPixel32(30, 32), outside = surface.GetPixel32(2, 32);
        for (int x = 0; x < 64; ++x) {
            const Color32 c = surface.GetPixel32(x, 32), d = surface.GetPixel32(30, x);
            EXPECT_TRUE(same(c, inside) || same(c, outside))
                << (picture ? "picture" : "colour") << " column " << x;
            EXPECT_TRUE(same(d, inside) || same(d, outside))
                << (picture ? "picture" : "colour") << " row " << x;
        }
        int covered = 0;
        for (int x = 0; x < 64; ++x) covered += same(surface.GetPixel32(x, 32), inside);
        EXPECT_EQ(covered, 45) << "45 pixels across a rectangle 45 pixels wide";
    }
}

// Snapping is for straight edges only: a turned rectangle and text keep their smooth edges.
TEST(PainterTest, TurnedShapesAndTextKeepSmoothEdges) {
    RenderTexture surface(64, 64);
    {
        Painter2D painter(surface);
        painter.clear(Color::clear());
        painter.setTransform({0.75f, 0, 0, -0.75f, 0, 64});
        painter.fillRect({2, 2, 20, 20}, Color::white()); // straight: leaves the rasterizer snapping
        const float c = std::cos(0.5f), s = std::sin(0.5f);
        painter.setTransform({c, -s, -s, -c, 44, 44});
        painter.fillRect({-8, -8, 16, 16}, Color::white());
        painter.setTransform({1, 0, 0, -1, 0, 64});
        TextStyle style;
        style.size = 14;
        painter.drawText("Ag", {4, 30, 30, 20}, style);
    }
    auto smooth = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t a = surface.GetPixel32(x, y).a;
                n += a > 0 && a < 255;
            }
        return n;
    };
    EXPECT_GT(smooth(30, 0, 64, 30), 10) << "the turned square";
    EXPECT_GT(smooth(0, 28, 36, 52), 10) << "the text";
}

// A small picture stretched over much of the screen is stretched once and kept; what it shows
// must stay what drawing it directly shows (drawTiled with one tile never keeps it), frame after
// frame, as its alpha, tint, place and pixels change.
TEST(PainterTest, AStretchedPictureShowsWhatDrawingItDirectlyShows) {
    auto picture = std::make_shared<Texture2D>(16, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 16; ++x)
            picture->SetPixel32(x, y,
                                Color32{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 28),
                                        static_cast<uint8_t>(x < 8 ? 200 : 40),
                                        static_cast<uint8_t>(120 + y * 15)});
    picture->Apply();
    auto compare = [&](const char* step, Rect dest, Color tint) {
        RenderTexture kept(640, 360), direct(640, 360);
        for (RenderTexture* s : {&kept, &direct}) {
            Painter2D painter(*s);
            painter.clear(Color{0.1f, 0.2f, 0.3f, 1});
            painter.setTransform({1, 0, 0, -1, 0, 360}); // y up, as canvases draw
            if (s == &kept)
                painter.drawImage(*picture, {0, 0, 16, 9}, dest, tint);
            else
                painter.drawTiled(*picture, {0, 0, 16, 9}, dest, {dest.width, dest.height}, tint);
        }
        // Inside by more than a texel: there a tile's wrap and a picture's padded edge differ.
        int worst = 0;
        for (int y = 50; y < 310; y += 3)
            for (int x = 50; x < 590; x += 3) {
                const Color32 a = kept.GetPixel32(x, y), b = direct.GetPixel32(x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                  std::abs(a.a - b.a)});
            }
        EXPECT_LE(worst, 1) << step;
    };
    compare("first drawn", {0, 0, 640, 360}, Color::white());
    compare("kept, at half its alpha", {0, 0, 640, 360}, Color{1, 1, 1, 0.5f});
    compare("tinted", {0, 0, 640, 360}, Color{1, 0.5f, 0.25f, 0.8f});
    compare("moved by a fraction of a pixel", {0.5f, 0.25f, 640, 360}, Color::white());
    compare("another size", {10, 5, 600, 340}, Color::white());
    for (int x = 0; x < 16; ++x) picture->SetPixel32(x, 4, Color32{255, 0, 255, 255});
    picture->Apply();
    compare("its pixels changed", {0, 0, 640, 360}, Color::white());
}

} // namespace
