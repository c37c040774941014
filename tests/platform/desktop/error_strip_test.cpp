// The error strip: it counts the errors logged (not warnings), says the first, shows for ten
// seconds of real time after the newest, and is drawn along the top edge only.
#include "desktop/host/error_strip.h"
#include "engine/core/log.h"
#include "render/render_texture.h"

#include <gtest/gtest.h>

namespace {

using engine::desktop::ErrorStrip;

TEST(ErrorStripTest, ShowsTheCountAndTheFirstErrorForTenSecondsAfterTheNewest) {
    engine::Log::setConsole(false);
    engine::Log::clear();
    constexpr int W = 1280, H = 720; // 2 pixels a density-independent one
    engine::RenderTexture screen(W, H);
    ErrorStrip strip;
    engine::Log::warning("a warning is no error");
    strip.follow(0.1f);
    EXPECT_FALSE(strip.showing());
    strip.draw(screen);
    EXPECT_EQ(screen.GetPixel32(20, H - 10).a, 0);

    engine::Log::error("Image on Bar: picture \"x.png\" could not be loaded (no such file)");
    strip.follow(0.1f);
    engine::Log::error("a second one");
    strip.follow(6);
    EXPECT_TRUE(strip.showing());
    EXPECT_EQ(strip.message(),
              "2 errors in the game's files (all in the log), the first: Image on Bar: picture "
              "\"x.png\" could not be loaded (no such file)");
    strip.draw(screen);
    EXPECT_NEAR(screen.GetPixel(4, H - 4).r, 0.55f, 0.05f); // the strip, rows bottom up
    EXPECT_EQ(screen.GetPixel32(4, H - 70).a, 0);           // nothing below it
    strip.follow(6);
    EXPECT_TRUE(strip.showing()) << "ten seconds count from the newest error";
    strip.follow(5);
    EXPECT_FALSE(strip.showing());
    engine::Log::error("a third");
    strip.follow(0.1f);
    EXPECT_TRUE(strip.showing());
    EXPECT_EQ(strip.errors(), 3);
    engine::Log::clear();
}

} // namespace
