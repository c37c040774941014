/*
 * Checks that Sprite::Create cuts a rectangle out of a shared texture, and that a bad rectangle or
 * a missing texture gives a null sprite and a logged error.
 */
#include "ui/widgets/sprite.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(SpriteTest, CutsARectangleWithAPivotAndSharesTheTexture) {
    auto texture = std::make_shared<Texture2D>(40, 20);
    auto sprite = Sprite::Create(texture, Rect{0, 0, 40, 20}, {0.5f, 0});
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect(), (Rect{0, 0, 40, 20}));
    EXPECT_EQ(sprite->pivot(), (Vector2{0.5f, 0}));
    // The pivot is a fraction of the sprite's size: 0.5 of 40 is 20.
    EXPECT_EQ(sprite->pivotPixels(), (Vector2{20, 0}));

    auto part = Sprite::Create(texture, Rect{10, 5, 8, 4}, {0.25f, 1});
    ASSERT_TRUE(part);
    // 0.25 of 8 is 2 and 1 of 4 is 4, counted from the part's own corner; its offset (10, 5) plays
    // no role.
    EXPECT_EQ(part->pivotPixels(), (Vector2{2, 4}));
    // Painting the texture later shows through every sprite cut from it.
    texture->SetPixel(12, 6, Color::red());
    EXPECT_EQ(part->texture()->GetPixel(12, 6), Color::red());
}

TEST(SpriteTest, RefusesRectanglesOutsideTheTexture) {
    Log::setConsole(false);
    auto texture = std::make_shared<Texture2D>(8, 4);
    struct Case {
        Rect rect;
        const char* why;
    };
    // The second fits by size, but 1 + 4 passes the height of 4. NaN slips through any check that
    // only asks whether a value is too large.
    for (const Case& c : {Case{{0, 0, 9, 4}, "too wide"}, Case{{0, 1, 8, 4}, "past the top"},
                          Case{{-1, 0, 2, 2}, "left of the texture"}, Case{{2, 2, 0, 1}, "empty"},
                          Case{{0, 0, NAN, 1}, "not a number"}}) {
        Log::clear();
        EXPECT_FALSE(Sprite::Create(texture, c.rect)) << c.why;
        EXPECT_TRUE(uitest::logged(LogLevel::Error, "outside the 8 x 4 texture")) << c.why;
    }
    Log::clear();
    EXPECT_FALSE(Sprite::Create(nullptr, Rect{0, 0, 1, 1}));
    EXPECT_TRUE(uitest::logged(LogLevel::Error, "no texture"));
}

} // namespace
