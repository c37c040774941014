// The simulated networks: answers after loadSeconds of real time, events only at frame start,
// one ad on screen at a time, and the player's three actions.
#include "ads/ads.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs a world with frames of 0.1 s beside the simulator, whose state is static and so outlives a
// test. Handlers add a word to seen, which makes the order and number of events easy to compare.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setConsole(false);
        engine::Log::clear();
        ads::AdSimulator::reset();
        world = std::make_unique<engine::World>();
        world->setFrameStep(0.1f);
    }
    void TearDown() override {
        world.reset();
        ads::AdSimulator::reset();
        // The time scale is static too, and a test that froze the game would otherwise leave the
        // next one frozen.
        engine::Time::setTimeScale(1);
    }

    // Looks for part of the text among warnings; the same words logged at another level do not
    // count.
    bool loggedWarning(const std::string& part) const {
        for (const engine::LogLine& l : engine::Log::lines())
            if (l.level == engine::LogLevel::Warning && l.text.find(part) != std::string::npos) return true;
        return false;
    }

    static ads::AdRequest request() { return ads::AdRequest::Builder().Build(); }

    std::unique_ptr<engine::World> world;
    std::vector<std::string> seen;
};

TEST_F(AdsTest, BannerLoadsAfterLoadSecondsOfRealTimeAndCountsWhileVisible) {
    auto banner = ads::BannerView::Create("unit", ads::AdSize::Banner, ads::AdPosition::Top);
    banner->OnAdLoaded += [&] { seen.push_back("loaded@" + std::to_string(engine::Time::frameCount())); };
    engine::Time::setTimeScale(0); // real time runs on while the game is frozen
    banner->LoadAd(request());
    EXPECT_EQ(ads::AdSimulator::lastBanner(), "320x50 top");
    // Four frames are 0.4 s, short of the 0.5 s a load takes here, so there is neither an event
    // nor a visible banner yet.
    world->runFrames(4);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(ads::AdSimulator::visibleBanners(), 0);
    world->runFrame(); // 0.5 s
    EXPECT_EQ(seen, std::vector<std::string>{"loaded@5"});
    EXPECT_EQ(ads::AdSimulator::visibleBanners(), 1);

    auto rect = ads::BannerView::Create("unit", ads::AdSize::MediumRectangle, ads::AdPosition::BottomLeft);
    EXPECT_EQ(ads::AdSimulator::lastBanner(), "300x250 bottom-left");
    rect->LoadAd(request());
    // The time scale is still 0, so this wait has to count unscaled time for the second banner to
    // load.
    world->runFor(0.5f);
    EXPECT_EQ(ads::AdSimulator::visibleBanners(), 2);
    rect->Hide();
    EXPECT_EQ(ads::AdSimulator::visibleBanners(), 1);
    ASSERT_EQ(ads::AdSimulator::shownBanners().size(), 1u);
    EXPECT_EQ(ads::AdSimulator::shownBanners()[0].size, ads::AdSize::Banner);
    // Hiding kept the loaded ad, so Show() brings it back without a new request. Two banners are
    // then visible, and destroying the first leaves one.
    rect->Show();
    banner->Destroy();
    EXPECT_EQ(ads::AdSimulator::visibleBanners(), 1);
}

TEST_F(AdsTest, NoFillAnswersWithTheFailureMessageAndKeepsABannerThatWasShowing) {
    auto banner = ads::BannerView::Create("unit", ads::AdSize::Banner, ads::AdPosition::Top);
    banner->OnAdFailedToLoad += [&](const ads::AdFailedToLoadEventArgs& e) { seen.push_back(e.Message); };
    banner->LoadAd(request());
    world->runFor(0.5f);
    // Switched off after the first load was answered, so just the second request fails.
    ads::AdSimulator::fill = false;
    ads::AdSimulator::failureMessage = "Network error";
    banner->LoadAd(request());
    world->runFor(0.5f);
    EXPECT_EQ(seen, std::vector<std::string>{"Network error"});
    // A failed reload leaves the earlier ad in place and does not blank the banner.
    EXPECT_TRUE(banner->isVisible());
}

TEST_F(AdsTest, EventsNeverRunInsideTheCallThatCausedThem) {
    // Even an answer that is due at once has to wait for the next frame to start, so a caller can
    // finish its own work before a handler runs.
    ads::AdSimulator::loadSeconds = 0;
    auto ad = ads::InterstitialAd::Create("unit");
    ad->OnAdLoaded += [&] { seen.push_back("loaded"); };
    ad->OnAdOpening += [&] { seen.push_back("opening"); };
    ad->LoadAd(request());
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ad->IsLoaded());
    world->runFrame();
    EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
    ad->Show();
    // The screen changes inside Show() itself; it is the opening event that waits for the frame.
    EXPECT_STREQ(ads::AdSimulator::showing(), "interstitial");
    EXPECT_EQ(seen.size(), 1u);
    world->runFrame();
    EXPECT_EQ(seen.back(), "opening");
}

TEST_F(AdsTest, LoadingAgainReplacesTheLoadInFlight) {
    auto ad = ads::InterstitialAd::Create("unit");
    ad->OnAdLoaded += [&] { seen.push_back("loaded@" + std::to_string(engine::Time::frameCount())); };
    ad->LoadAd(request());
    world->runFrames(3);
    ad->LoadAd(request()); // at 0.3 s: the answer now comes at 0.8 s
    // Ten frames go well past 0.5 s, where the first load would have answered. The single entry at
    // frame 8, which is 3 + 5, shows that the first load was dropped.
    world->runFrames(10);
    EXPECT_EQ(seen, std::vector<std::string>{"loaded@8"});
}

TEST_F(AdsTest, InterstitialStaysOnScreenUntilClosedAndServesOneShowing) {
    auto ad = ads::InterstitialAd::Create("unit");
    ad->OnAdOpening += [&] { seen.push_back("opening"); };
    ad->OnAdClosed += [&] { seen.push_back("closed"); };
    ad->OnAdLeavingApplication += [&] { seen.push_back("leaving"); };
    ad->LoadAd(request());
    world->runFor(0.5f);
    ad->Show();
    // Time alone does not close the ad here; it takes a call to Close().
    world->runFor(5);
    EXPECT_STREQ(ads::AdSimulator::showing(), "interstitial");
    // Show() used up the load, so another showing needs another LoadAd().
    EXPECT_FALSE(ad->IsLoaded());
    // Leaving raises its event but keeps the ad on screen, so the player comes back to it.
    ads::AdSimulator::LeaveApp();
    world->runFrame();
    EXPECT_STREQ(ads::AdSimulator::showing(), "interstitial");
    // The screen is free as soon as this returns, while the closed event follows at the next
    // frame.
    ads::AdSimulator::Close();
    EXPECT_STREQ(ads::AdSimulator::showing(), "");
    world->runFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"opening", "leaving", "closed"}));
    ad->Show(); // not loaded any more
    EXPECT_STREQ(ads::AdSimulator::showing(), "");
    EXPECT_TRUE(loggedWarning("interstitial is not loaded"));
}

TEST_F(AdsTest, RewardedVideoPaysOnlyWhenWatchedToTheEndBeforeItCloses) {
    ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
    video.OnAdRewarded += [&](const ads::Reward&) { seen.push_back("rewarded"); };
    video.OnAdClosed += [&] { seen.push_back("closed"); };
    // The first round watches to the end and gives "rewarded" and then "closed"; the second closes
    // early and gives just "closed". Both rounds load again, since one load serves one showing.
    for (bool watch : {true, false}) {
        video.LoadAd(request(), "unit");
        world->runFor(0.5f);
        ASSERT_TRUE(video.IsLoaded());
        video.Show();
        EXPECT_STREQ(ads::AdSimulator::showing(), "rewarded");
        EXPECT_TRUE(ads::AdSimulator::shownAd().rewarded);
        world->runFrame();
        watch ? ads::AdSimulator::WatchToEnd() : ads::AdSimulator::Close();
        world->runFrame();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded", "closed", "closed"}));
}

TEST_F(AdsTest, AHandlerAddedNTimesRunsNTimesAndARemovedOneNotAtAll) {
    ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
    // Adding does not look for duplicates, so code that subscribes more than once gets its handler
    // run as often.
    for (int i = 0; i < 3; ++i) video.OnAdLoaded += [&] { seen.push_back("loaded"); };
    // bind() returns the token that unbind() needs to remove this one handler; the three added
    // above stay.
    const uint64_t token = video.OnAdLoaded.bind([&] { seen.push_back("removed"); });
    video.OnAdLoaded.unbind(token);
    video.LoadAd(request(), "unit");
    world->runFor(0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>(3, "loaded")));
}

TEST_F(AdsTest, OneAdOnScreenAtATimeAndThePlayersActionsOnNothingAreHarmless) {
    // With nothing on screen the three actions do nothing, and the frame after them runs as usual.
    ads::AdSimulator::Close();
    ads::AdSimulator::WatchToEnd();
    ads::AdSimulator::LeaveApp();
    world->runFrame();
    ads::RewardBasedVideoAd::Instance().Show();
    EXPECT_TRUE(loggedWarning("rewarded video is not loaded"));

    auto ad = ads::InterstitialAd::Create("unit");
    ad->LoadAd(request());
    // Two kinds of ad can load side by side; the limit of one applies to showing them.
    ads::RewardBasedVideoAd::Instance().LoadAd(request(), "unit");
    world->runFor(0.5f);
    ad->Show();
    ads::RewardBasedVideoAd::Instance().Show();
    EXPECT_STREQ(ads::AdSimulator::showing(), "interstitial");
    // The refused Show() did not use up the video, so it can still be shown once the screen is
    // free.
    EXPECT_TRUE(ads::RewardBasedVideoAd::Instance().IsLoaded());
    EXPECT_TRUE(loggedWarning("another ad is on screen"));
}

TEST_F(AdsTest, TheSecondNetworkPreparesAVideoAfterStartAndAfterEachShowing) {
    EXPECT_FALSE(ads::VideoNetwork::IsReady()); // not started
    // There is no load call for this network: starting it begins the first load, which is ready
    // 0.5 s later.
    ads::VideoNetwork::Initialize("1234567", false);
    EXPECT_FALSE(ads::VideoNetwork::IsReady());
    world->runFor(0.5f);
    EXPECT_TRUE(ads::VideoNetwork::IsReady());
    ads::VideoNetwork::Show();
    EXPECT_STREQ(ads::AdSimulator::showing(), "video-network");
    EXPECT_EQ(ads::AdSimulator::shownAd().adUnitId, "1234567");
    ads::AdSimulator::WatchToEnd();
    // Watching to the end used up the video. The network prepares the next one by itself, so
    // waiting is enough.
    EXPECT_FALSE(ads::VideoNetwork::IsReady());
    world->runFor(0.5f);
    EXPECT_TRUE(ads::VideoNetwork::IsReady());
    // Overrides a video that is already prepared: IsReady() turns false at once and Show() puts
    // nothing on screen.
    ads::AdSimulator::videoNetworkReady = false;
    EXPECT_FALSE(ads::VideoNetwork::IsReady());
    ads::VideoNetwork::Show();
    EXPECT_STREQ(ads::AdSimulator::showing(), "");
}

TEST_F(AdsTest, ObjectsTheGameLetGoOrDestroyedRaiseNothing) {
    auto ad = ads::InterstitialAd::Create("unit");
    ad->OnAdLoaded += [&] { seen.push_back("dropped"); };
    ad->LoadAd(request());
    // Drops the pointer while the load is in flight, so its answer has no object left to raise an
    // event on.
    ad.reset();
    auto banner = ads::BannerView::Create("unit", ads::AdSize::Banner, ads::AdPosition::Top);
    banner->OnAdLoaded += [&] { seen.push_back("destroyed"); };
    banner->LoadAd(request());
    // Here the pointer is still held, and it is Destroy() that silences the pending load.
    banner->Destroy();
    // One second is twice the load time, so both answers would have arrived by now.
    world->runFor(1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(ads::AdSimulator::visibleBanners(), 0);
}

TEST_F(AdsTest, RunnerMembersReadAndWriteTheControlsAndTheStateIsReadOnly) {
    ads::registerAdSimulatorMembers();
    const engine::StaticFieldInfo* fill = engine::findStaticField("AdSimulator.fill");
    ASSERT_TRUE(fill && fill->set);
    // Writing through the field found by name changes the same static that C++ code reads.
    fill->set(0, engine::Value(false));
    EXPECT_FALSE(ads::AdSimulator::fill);
    for (const char* name : {"AdSimulator.showing", "AdSimulator.visibleBanners", "AdSimulator.lastBanner"}) {
        const engine::StaticFieldInfo* f = engine::findStaticField(name);
        ASSERT_TRUE(f) << name;
        // An empty setter is what marks a field as read-only, so a runner can look at these but
        // not change them.
        EXPECT_FALSE(f->set) << name;
    }
    EXPECT_EQ(engine::findStaticField("AdSimulator.showing")->get(0).as<std::string>(), "");
    for (const char* name : {"AdSimulator.WatchToEnd", "AdSimulator.Close", "AdSimulator.LeaveApp"})
        EXPECT_TRUE(engine::findStaticMethod(name)) << name;
}

} // namespace
