/*
 * Checks that the static engine log stores lines with their levels, formats them, and drops the
 * oldest when it overflows. The log is shared by the whole process, so each test silences the
 * console and clears it first.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, CapturesLinesWithTheirLevelsAndFormatsThem) {
    Log::setConsole(false);
    Log::clear();
    Log::info("Base ID 1");
    Log::warning("odd");
    Log::error("bad");
    ASSERT_EQ(Log::lines().size(), 3u);
    EXPECT_EQ(Log::format(Log::lines()[0]), "Base ID 1");
    EXPECT_EQ(Log::format(Log::lines()[1]), "warning: odd");
    EXPECT_EQ(Log::format(Log::lines()[2]), "error: bad");
    Log::clear();
    EXPECT_TRUE(Log::lines().empty());
}

TEST(Log, ALongRunDropsItsOldestLinesAndCountsThem) {
    Log::setConsole(false);
    Log::clear();
    const size_t total = 2 * Log::Capacity + 10;
    for (size_t i = 0; i < total; ++i) Log::info(std::to_string(i));
    const auto& lines = Log::lines();
    // A range, not an exact size, so old lines may be dropped in blocks.
    EXPECT_GE(lines.size(), Log::Capacity);
    EXPECT_LE(lines.size(), 2 * Log::Capacity);
    EXPECT_EQ(Log::dropped() + lines.size(), total);
    EXPECT_EQ(lines.front().text, std::to_string(Log::dropped())); // line i is line dropped()+i
    EXPECT_EQ(lines.back().text, std::to_string(total - 1));
    Log::clear();
    EXPECT_EQ(Log::dropped(), 0u);
}

} // namespace
} // namespace engine
