// The desktop host in a real window (the window test runs these under a virtual display of their
// own; without a display they skip).
#include "desktop/host/desktop_host.h"

#include "engine/engine.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

using namespace engine;

namespace {

void focus(desktop::DesktopHost& host, bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = host.window().id();
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

} // namespace

// Coming back from a pause, the first frame starts a moment after the last look at the paused
// window: it lasts as long as the frame before the pause, not those microseconds (a frame-rate
// readout showed some 40000 a second).
TEST(DesktopHostWindow, TheFirstFrameAfterAPauseLastsAsLongAsTheOneBeforeIt) {
    Log::setConsole(false);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    World world;
    desktop::DesktopHost host({});
    desktop::WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.vsync = false;
    if (const std::string why = host.open(options); !why.empty()) GTEST_SKIP() << "no window: " << why;
    for (int i = 0; i < 3; ++i) host.frame(world, 0.02f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    focus(host, false);
    host.frame(world, 0.5f);
    ASSERT_TRUE(host.paused());
    focus(host, true);
    host.frame(world, 0.00002f);
    ASSERT_FALSE(host.paused());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    host.frame(world, 0.017f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.017f) << "only the first frame after the pause";
    Log::setConsole(true);
}
