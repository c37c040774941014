// The clock, the random numbers and the scene settings belong to a world: the static facades
// answer for the current one.
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/world/random.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Shows that Time, Random and SceneManager keep their state in the current World, which is set by
// constructing one and gone when it is destroyed. draws mixes whole and fractional random numbers
// into one sequence, so two worlds can be compared by their first values.
std::vector<float> draws(int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::value());
    return out;
}

TEST(Random, TheSameSeedGivesTheSameSequenceWithinTheRanges) {
    // Not used by name, but random numbers need a world to draw from.
    World world;
    auto draw = [](uint64_t seed) {
        Random::seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            const int n = Random::Range(3, 7);
            EXPECT_GE(n, 3);
            // The whole-number range leaves out its upper end, so 7 is never drawn; the float
            // range below may reach its end.
            EXPECT_LT(n, 7);
            const float f = Random::Range(-1.0f, 1.0f);
            EXPECT_GE(f, -1.0f);
            EXPECT_LE(f, 1.0f);
            out.push_back(static_cast<float>(n) + f);
        }
        return out;
    };
    // Each call seeds again, so the second starts over instead of continuing the first.
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives the first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(WorldState, ANewWorldStartsFromItsOwnClockRandomNumbersAndSceneSettings) {
    std::vector<float> first;
    {
        // The inner block destroys this world before the next is built. Each setting is moved off
        // its default, so anything carried over would show below.
        World world;
        first = draws(5);
        Time::setTimeScale(0.5f);
        Time::setFixedDeltaTime(0.1f);
        world.runFrames(3);
        SceneManager::setSceneDirectory("elsewhere");
        SceneManager::setAsyncWorkPerFrame(7);
        SceneManager::setReproducibleAsync(true);
        draws(3);
    }
    World world;
    EXPECT_EQ(draws(5), first); // the same start, not the previous world's sequence
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(SceneManager::sceneDirectory(), "scenes");
    EXPECT_EQ(SceneManager::asyncWorkPerFrame(), 1000u);
    EXPECT_FALSE(SceneManager::reproducibleAsync());
}

TEST(WorldState, WithoutAWorldTheClockIsAtZeroAndRandomNumbersAreAnError) {
    Log::setConsole(false);
    Log::clear();
    Time::setTimeScale(3); // nothing to set
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    // Without a generator the lower bound is returned and an error is logged, so the caller still
    // gets a value within the range.
    EXPECT_EQ(Random::Range(3, 7), 3);
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().text.find("random numbers need a world"), std::string::npos);
    // The console switch is shared by the whole process, so it is turned back on for later tests.
    Log::setConsole(true);
}

} // namespace
} // namespace engine
