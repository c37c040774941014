// The ad panel follows the simulated network: the countdown plays an ad to its end, the close
// button and the back key close it early, a tap elsewhere taps the ad, banners sit where their
// position says and catch taps, and the panel is drawn where it is hit.
#include "ads/ads.h"
#include "ads/banner_layout.h"
#include "desktop/ads/ad_panel.h"
#include "engine/engine.h"
#include "render/render_texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::desktop::AdPanel;

constexpr int W = 1280, H = 720; // 2 pixels a density-independent one

class AdPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setConsole(false);
        ads::AdSimulator::reset();
        world = std::make_unique<engine::World>();
        world->setFrameStep(0.1f);
        ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
        video.OnAdRewarded += [this](const ads::Reward&) { seen.push_back("rewarded"); };
        video.OnAdClosed += [this] { seen.push_back("closed"); };
        video.OnAdLeavingApplication += [this] { seen.push_back("left"); };
    }
    void TearDown() override {
        world.reset();
        ads::AdSimulator::reset();
    }

    void showVideo() {
        ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
        video.LoadAd(ads::AdRequest::Builder().Build(), "unit");
        world->runFor(0.5f);
        video.Show();
        panel.follow(0);
    }
    void tap(engine::Vector2 at) {
        panel.press(at, W, H);
        panel.release(at, W, H);
    }

    std::unique_ptr<engine::World> world;
    AdPanel panel{{10, 3}};
    std::vector<std::string> seen;
};

TEST_F(AdPanelTest, TheCountdownPlaysTheVideoToItsEndAndItPays) {
    showVideo();
    ASSERT_TRUE(panel.covering());
    EXPECT_EQ(panel.remaining(), 10);
    panel.follow(9.9f);
    EXPECT_STREQ(ads::AdSimulator::showing(), "rewarded");
    panel.follow(0.1f);
    EXPECT_FALSE(panel.covering());
    EXPECT_STREQ(ads::AdSimulator::showing(), "");
    world->runFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(AdPanelTest, ClosingEarlyPaysNothingAndATapElsewhereTapsTheAd) {
    const engine::Rect close = AdPanel::closeButton(W, H);
    EXPECT_EQ(close.xMax(), W - 24); // 12 dp from the top right corner
    EXPECT_EQ(close.y, 24);
    showVideo();
    tap({640, 400});
    world->runFrame();
    EXPECT_TRUE(panel.covering());
    // A press on the close button let go elsewhere does nothing, as a button does.
    EXPECT_TRUE(panel.press(close.center(), W, H));
    EXPECT_TRUE(panel.release({640, 400}, W, H));
    EXPECT_TRUE(panel.covering());
    tap(close.center());
    EXPECT_FALSE(panel.covering());
    world->runFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "closed"}));

    seen.clear();
    showVideo();
    panel.back();
    world->runFrame();
    EXPECT_EQ(seen, std::vector<std::string>{"closed"});
}

TEST_F(AdPanelTest, AnInterstitialHasItsOwnLength) {
    auto ad = ads::InterstitialAd::Create("unit");
    ad->LoadAd(ads::AdRequest::Builder().Build());
    world->runFor(0.5f);
    ad->Show();
    panel.follow(0);
    EXPECT_EQ(panel.kind(), "interstitial");
    panel.follow(3);
    EXPECT_STREQ(ads::AdSimulator::showing(), "");
}

TEST_F(AdPanelTest, BannersSitWhereTheirPositionSaysAtTheScreensScaleAndCatchTaps) {
    struct Case {
        ads::AdSize size;
        ads::AdPosition position;
        engine::Rect where; // in pixels from the top left, 2 a dp
    };
    const std::vector<Case> cases = {
        {ads::AdSize::Banner, ads::AdPosition::Top, {320, 0, 640, 100}},
        {ads::AdSize::Banner, ads::AdPosition::Bottom, {320, 620, 640, 100}},
        {ads::AdSize::MediumRectangle, ads::AdPosition::BottomLeft, {0, 220, 600, 500}},
        {ads::AdSize::MediumRectangle, ads::AdPosition::TopRight, {680, 0, 600, 500}},
        {ads::AdSize::Banner, ads::AdPosition::Center, {320, 310, 640, 100}},
    };
    std::vector<std::shared_ptr<ads::BannerView>> banners;
    for (const Case& c : cases) {
        banners.push_back(ads::BannerView::Create("unit", c.size, c.position));
        banners.back()->LoadAd(ads::AdRequest::Builder().Build());
    }
    world->runFor(0.5f);
    const std::vector<engine::Rect> rects = ads::shownBannerRects(W, H);
    ASSERT_EQ(rects.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(rects[i], cases[i].where) << i;

    EXPECT_TRUE(panel.press({330, 10}, W, H));
    EXPECT_TRUE(panel.release({330, 10}, W, H));
    EXPECT_FALSE(panel.press({1000, 600}, W, H)); // the game's
    EXPECT_FALSE(panel.release({1000, 600}, W, H));
    EXPECT_TRUE(seen.empty());
}

TEST_F(AdPanelTest, ThePanelIsDrawnOverEverythingWithItsCloseButtonWhereItIsHit) {
    engine::RenderTexture screen(W, H);
    auto banner = ads::BannerView::Create("unit", ads::AdSize::Banner, ads::AdPosition::Top);
    banner->LoadAd(ads::AdRequest::Builder().Build());
    world->runFor(0.5f);
    panel.draw(screen);
    EXPECT_NEAR(screen.GetPixel(940, H - 90).r, 0.95f, 0.01f); // the banner's card (rows bottom up)
    EXPECT_EQ(screen.GetPixel32(640, 360).a, 0);               // nothing else
    showVideo();
    panel.draw(screen);
    const engine::Rect close = AdPanel::closeButton(W, H);
    const engine::Color button = screen.GetPixel(int(close.x) + 4, H - int(close.y) - 4);
    EXPECT_NEAR(button.r, 0.20f, 0.01f);
    EXPECT_NEAR(screen.GetPixel(940, H - 90).r, 0.05f, 0.01f); // the banner is under the panel
}

} // namespace
