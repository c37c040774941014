// Flat drawing details the widgets rely on.
#include "render/painter.h"
#include "render/render_texture.h"

#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
