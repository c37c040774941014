// The advertisement service and the banner placements on the simulated networks.
#include "economy/ads_manager.h"
#include "economy/banner_placements.h"
#include "economy_fixture.h"

namespace Vornhollow::testing {
namespace {

// Frames are 0.1 s long, so runFor(0.5f) gives the simulated networks about five frames to answer
// a request. What the service's handlers did is then read back from the log.
class AdsManagerTest : public EconomyTest {
protected:
    // Returns a service that has already had its first frame. The world owns the object, so the
    // pointer must not outlive the world.
    AdsManager* service() {
        AdsManager* m = make<AdsManager>("AdsManager");
        world->runFrame(); // start: both networks initialised
        return m;
    }
};

TEST_F(AdsManagerTest, TheFirstServiceServesAndALaterCopyDestroysItsOwnObject) {
    AdsManager* first = service();
    EXPECT_EQ(AdsManager::instance.get(), first);
    EXPECT_EQ(first->gameObject()->scene(), &world->survivingScene());
    // Identifiers come from the deployment settings, the rewarded video from the network.
    EXPECT_FALSE(first->bannerAdId.empty());
    // Only the length is checked here; further down the same field is compared with what the
    // second network received.
    EXPECT_EQ(first->videoNetworkID.size(), 7u);
    EXPECT_EQ(first->rewardedAd, &ads::RewardBasedVideoAd::Instance());
    EXPECT_TRUE(ads::MobileAds::isInitialized());
    EXPECT_EQ(ads::MobileAds::appId(), first->GameID);
    EXPECT_EQ(ads::VideoNetwork::gameId(), first->videoNetworkID);
    EXPECT_FALSE(ads::VideoNetwork::testMode());

    // A Ref turns false once its object is destroyed, so it can still be tested after the frame in
    // which the copy removes itself. A plain pointer could not.
    engine::Ref<engine::GameObject> copy = world->createObject("Copy");
    copy->addComponent<AdsManager>();
    world->runFrame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(AdsManager::instance.get(), first);
}

TEST_F(AdsManagerTest, ANewBannerReplacesTheHeldOneWhichStaysOnScreen) {
    AdsManager* ads = service();
    ads->reqBannerAd("TopBanner");
    // Keeps a share of the first banner, because after the next request bannerAd refers to another
    // one and the first can no longer be reached through the service.
    std::shared_ptr<ads::BannerView> top = ads->bannerAd;
    ads->reqBannerAd("BottomLeft");
    world->runFor(0.5f);
    // One line for each banner: the second request does not cancel the load of the first.
    EXPECT_EQ(logged("Ad Loaded"), 2);
    EXPECT_EQ(ads->bannerAd->size(), ads::AdSize::MediumRectangle);
    EXPECT_EQ(ads->bannerAd->position(), ads::AdPosition::BottomLeft);
    // Hiding acts on the held banner only, so of the two loaded banners the top one remains and
    // the visible count is 1.
    ads->hideBanner();
    EXPECT_TRUE(ads->bannerAd->isHidden());
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(ads::AdSimulator::visibleBanners(), 1);

    // Any other name loads the held banner again, with its handlers attached once more.
    clearLog();
    ads->reqBannerAd("Sidebar");
    world->runFor(0.5f);
    // One load gives two lines, because the held banner now carries its loaded handler twice. The
    // log was cleared before the request, so the two earlier lines are not in this count.
    EXPECT_EQ(logged("Ad Loaded"), 2);
    EXPECT_FALSE(warned("Sidebar"));
}

TEST_F(AdsManagerTest, CallsBeforeTheirObjectsExistDoNothing) {
    AdsManager* ads = service();
    world->runFor(0.5f); // the second network has a video ready
    ads->hideBanner();
    ads->ShowInterstitialAd(); // no interstitial asked for yet: not even the fallback
    ads->reqBannerAd("Sidebar");
    world->runFor(0.5f);
    // The second network could have shown a video here, so the empty name proves that the call
    // returned before reaching the fallback.
    EXPECT_STREQ(ads::AdSimulator::showing(), "");
    EXPECT_EQ(ads->bannerAd, nullptr);
    // With no held banner to load again, the unknown name ends in a warning and bannerAd stays
    // null.
    EXPECT_TRUE(warned("no banner placement \"Sidebar\""));
}

TEST_F(AdsManagerTest, InterstitialFallsBackToTheSecondNetworkUntilLoadedAndIsRequestedAgainAfterClose) {
    AdsManager* ads = service();
    world->runFor(0.5f);
    ads->requestInterstital();
    ads->ShowInterstitialAd(); // still loading
    EXPECT_STREQ(ads::AdSimulator::showing(), "video-network");
    ads::AdSimulator::Close();

    // With the second network out of videos as well, showing an interstitial that is still loading
    // shows nothing at all.
    ads::AdSimulator::videoNetworkReady = false;
    ads->requestInterstital();
    ads->ShowInterstitialAd();
    EXPECT_STREQ(ads::AdSimulator::showing(), "");

    world->runFor(0.5f);
    // Holding the old ad keeps it alive, so the new one cannot be given the same address and the
    // pointer comparison below is meaningful.
    std::shared_ptr<ads::InterstitialAd> shown = ads->interstitial;
    ads->ShowInterstitialAd();
    EXPECT_STREQ(ads::AdSimulator::showing(), "interstitial");
    world->runFrame();
    EXPECT_EQ(logged("HandleAdOpened event received"), 1);
    ads::AdSimulator::LeaveApp();
    world->runFrame();
    EXPECT_EQ(logged("HandleAdLeavingApplication event received"), 1);
    ads::AdSimulator::Close();
    world->runFrame();
    EXPECT_EQ(logged("Ad Closed"), 1);
    EXPECT_NE(ads->interstitial, shown);
    // Checked one frame after the close, while the new request is still in flight; a longer run
    // would let it finish loading.
    EXPECT_TRUE(ads->interstitial->isLoading());
}

TEST_F(AdsManagerTest, LoadFailuresAreLoggedWithTheNetworksMessage) {
    AdsManager* ads = service();
    ads::AdSimulator::fill = false;
    ads->requestInterstital();
    ads->reqBannerAd("TopBanner");
    ads->loadRewardVideo();
    world->runFor(0.5f);
    // The interstitial and the banner log the same text, with the network's message joined on
    // without a space. The rewarded video has a text of its own.
    EXPECT_EQ(logged("couldnt load adNo fill"), 2);
    EXPECT_EQ(logged("Video not loaded"), 1);
}

TEST_F(AdsManagerTest, RewardedHandlersAreAttachedAgainOnEveryLoad) {
    AdsManager* ads = service();
    // Nothing has been loaded yet, so this call only logs.
    ads->showVideoAd();
    EXPECT_EQ(logged("Rewarded Video ad not loaded"), 1);
    EXPECT_STREQ(ads::AdSimulator::showing(), "");

    ads->loadRewardVideo();
    ads->loadRewardVideo(); // replaces the load in flight: one answer, two handlers
    world->runFor(0.5f);
    EXPECT_EQ(logged("Video Loaded"), 2);
    ads->showVideoAd();
    world->runFrame();
    // The rewarded ad is one shared instance, so the handlers of both loads stay on it and each
    // single event below is logged twice.
    EXPECT_EQ(logged("Video Loading"), 2);
    ads::AdSimulator::LeaveApp();
    ads::AdSimulator::WatchToEnd();
    world->runFrame();
    EXPECT_EQ(logged("when user clicks the video and open a new window"), 2);
    EXPECT_EQ(logged("Video Loading failed"), 2); // the closed handler's message
}

TEST_F(AdsManagerTest, BannerPlacementsFollowTheirScreens) {
    AdsManager* ads = service();
    make<mainBanner>("Main");
    world->runFrame();
    EXPECT_EQ(ads::AdSimulator::lastBanner(), "320x50 top");

    world->runFor(0.5f);
    // Has an interstitial loaded beforehand, so that opening the dialog has one to show.
    ads->requestInterstital();
    world->runFor(0.5f);
    // Created inactive so that ispause is set before the dialog is enabled. Enabling it then acts
    // at once: the checks follow without a frame in between.
    rectBannerAd* dialog = make<rectBannerAd>("Dialog", false);
    dialog->ispause = true;
    dialog->gameObject()->setActive(true);
    EXPECT_STREQ(ads::AdSimulator::showing(), "interstitial");
    EXPECT_EQ(ads::AdSimulator::lastBanner(), "300x250 bottom-left");
    world->runFor(0.5f);
    EXPECT_EQ(ads::AdSimulator::visibleBanners(), 2);
    // Closing the dialog asks for the top banner again, which replaces the held one, so the
    // rectangle is kept here to see that it was hidden first.
    std::shared_ptr<ads::BannerView> rect = ads->bannerAd;
    dialog->gameObject()->setActive(false);
    EXPECT_TRUE(rect->isHidden());
    EXPECT_EQ(ads::AdSimulator::lastBanner(), "320x50 top");
}

TEST_F(AdsManagerTest, PlacementsWithoutAServiceDoNothing) {
    make<mainBanner>("Main");
    rectBannerAd* dialog = make<rectBannerAd>("Dialog");
    dialog->ispause = true;
    world->runFrame();
    // Closing the dialog normally hides a banner and asks for another, so this path too is run
    // without a service.
    dialog->gameObject()->setActive(false);
    EXPECT_EQ(ads::AdSimulator::lastBanner(), "");
}

} // namespace
} // namespace Vornhollow::testing
