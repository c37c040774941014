/*
 * Connects the game to two advertisement networks through one object that outlives scenes. awake
 * settles which object is the service and fills in its identifiers, and start then initialises the
 * networks with them. The request methods create or load ads and attach handlers through relay,
 * while the show methods present only what has finished loading. Closing an interstitial requests
 * the next, so one request by a caller keeps the supply going.
 */
#include "economy/ads_manager.h"

#include "ads/ads.h"
#include "shell/deployment/deployment_config.h"

namespace Vornhollow {

namespace {
// Banners, interstitials and rewarded videos all load with this same request, which sets no
// options.
ads::AdRequest defaultRequest() {
    return ads::AdRequest::Builder().Build();
}

// A network event handler that reaches the service only while it lives: the network keeps its
// handlers for the whole process, the service dies with the world.
template <class... Args> auto relay(AdsManager* manager, void (AdsManager::*handler)(const Args&...)) {
    return [self = engine::Ref<AdsManager>(manager), handler](const Args&... args) {
        if (AdsManager* m = self.get()) (m->*handler)(args...);
    };
}
// For handlers without parameters this overload wins over the template, which would match equally
// well.
auto relay(AdsManager* manager, void (AdsManager::*handler)()) {
    return [self = engine::Ref<AdsManager>(manager), handler] {
        if (AdsManager* m = self.get()) (m->*handler)();
    };
}
} // namespace

void AdsManager::awake() {
    if (instance && instance.get() != this) {
        // Destroys the whole object, so other components placed beside a second service go with
        // it.
        engine::World::current()->destroy(gameObject());
        return;
    }
    instance = this;
    gameObject()->keepAcrossLoads();
    rewardedAd = &ads::RewardBasedVideoAd::Instance();
    // Done here and not in start, so the identifiers are filled before the networks are
    // initialised with them.
    readDeploymentSettings();
}

void AdsManager::readDeploymentSettings() {
    // Pairs each member with its settings key; a new identifier needs an entry here as well as in
    // reflect. A value set in the scene is kept.
    for (auto [field, key] :
         {std::pair{&GameID, "GameID"}, std::pair{&videoNetworkID, "videoNetworkID"},
          std::pair{&bannerAdId, "bannerAdId"}, std::pair{&InterstitialAdID, "InterstitialAdID"},
          std::pair{&rewarded_Ad_ID, "rewarded_Ad_ID"}})
        if (field->empty()) *field = DeploymentConfig::get(key);
}

void AdsManager::start() {
    // A duplicate may still reach start before its destruction takes effect, and must not
    // initialise the networks a second time.
    if (instance.get() != this) return;
    ads::MobileAds::Initialize(GameID);
    ads::VideoNetwork::Initialize(videoNetworkID, /*testMode=*/false);
}

void AdsManager::reqBannerAd(const std::string& bannerType) {
    if (bannerType == "TopBanner") {
        bannerAd = ads::BannerView::Create(bannerAdId, ads::AdSize::Banner, ads::AdPosition::Top);
    } else if (bannerType == "BottomLeft") {
        bannerAd =
            ads::BannerView::Create(bannerAdId, ads::AdSize::MediumRectangle, ads::AdPosition::BottomLeft);
    } else if (!bannerAd) {
        engine::Log::warning("AdsManager: no banner placement \"" + bannerType +
                             "\" and no banner to load again");
        return;
    }
    // Handlers go on before the load begins, so its result cannot arrive unheard.
    bannerAd->OnAdLoaded += relay(this, &AdsManager::HandleOnAdLoaded);
    bannerAd->OnAdFailedToLoad += relay(this, &AdsManager::HandleOnAdFailedToLoad);
    bannerAd->LoadAd(defaultRequest());
}

void AdsManager::hideBanner() {
    // Does nothing before the first banner, so callers need not check.
    if (bannerAd) bannerAd->Hide();
}

// Each call creates a fresh ad and makes it the one ShowInterstitialAd tests; an earlier ad that
// was loaded but not shown is no longer reachable from here.
void AdsManager::requestInterstital() {
    interstitial = ads::InterstitialAd::Create(InterstitialAdID);
    interstitial->OnAdLoaded += relay(this, &AdsManager::HandleOnAdLoaded);
    interstitial->OnAdFailedToLoad += relay(this, &AdsManager::HandleOnAdFailedToLoad);
    interstitial->OnAdOpening += relay(this, &AdsManager::HandleOnAdOpened);
    interstitial->OnAdClosed += relay(this, &AdsManager::HandleOnAdClosed);
    interstitial->OnAdLeavingApplication += relay(this, &AdsManager::HandleOnAdLeavingApplication);
    interstitial->LoadAd(defaultRequest());
}

void AdsManager::ShowInterstitialAd() {
    if (!interstitial) return; // nothing requested yet: nothing to show, not even the fallback
    // An ad still loading, or one that failed, gives way to the second network's video. If that is
    // not ready either, the call ends without showing anything, and the pending interstitial stays
    // for a later call.
    if (interstitial->IsLoaded())
        interstitial->Show();
    else if (ads::VideoNetwork::IsReady())
        ads::VideoNetwork::Show();
}

void AdsManager::loadRewardVideo() {
    // Null until awake has run, and it stays null in a duplicate, which returns before setting it.
    if (!rewardedAd) return;
    rewardedAd->LoadAd(defaultRequest(), rewarded_Ad_ID);
    rewardedAd->OnAdLoaded += relay(this, &AdsManager::HandleRewardedAdLoaded);
    rewardedAd->OnAdClosed += relay(this, &AdsManager::HandleRewardedAdClosed);
    rewardedAd->OnAdOpening += relay(this, &AdsManager::HandleRewardedAdOpening);
    rewardedAd->OnAdFailedToLoad += relay(this, &AdsManager::HandleRewardedAdFailedToLoad);
    rewardedAd->OnAdRewarded += relay(this, &AdsManager::HandleUserEarnedReward);
    rewardedAd->OnAdLeavingApplication += relay(this, &AdsManager::HandleOnRewardAdleavingApp);
}

void AdsManager::showVideoAd() {
    // Shows only a video that loadRewardVideo has already brought in; a miss is logged and does
    // not start a load.
    if (rewardedAd && rewardedAd->IsLoaded())
        rewardedAd->Show();
    else
        engine::Log::info("Rewarded Video ad not loaded");
}

void AdsManager::HandleRewardedAdLoaded() {
    engine::Log::info("Video Loaded");
}
void AdsManager::HandleRewardedAdFailedToLoad(const ads::AdFailedToLoadEventArgs&) {
    engine::Log::info("Video not loaded");
}
// The game's texts for a video's opening and closing: "failed" is logged on every close, watched
// or not; a failed load is "Video not loaded".
void AdsManager::HandleRewardedAdOpening() {
    engine::Log::info("Video Loading");
}
void AdsManager::HandleRewardedAdClosed() {
    engine::Log::info("Video Loading failed");
}
void AdsManager::HandleUserEarnedReward(const ads::Reward&) {}
void AdsManager::HandleOnRewardAdleavingApp() {
    engine::Log::info("when user clicks the video and open a new window");
}
// Banners and interstitials share this handler and the failure one, so the log line does not tell
// which kind it was.
void AdsManager::HandleOnAdLoaded() {
    engine::Log::info("Ad Loaded");
}
void AdsManager::HandleOnAdFailedToLoad(const ads::AdFailedToLoadEventArgs& args) {
    engine::Log::info("couldnt load ad" + args.Message);
}
void AdsManager::HandleOnAdOpened() {
    engine::Log::info("HandleAdOpened event received");
}
void AdsManager::HandleOnAdClosed() {
    engine::Log::info("Ad Closed");
    // Lines up the next interstitial at once, leaving it time to load before the next show. The
    // second network's video does not pass through here.
    requestInterstital();
}
void AdsManager::HandleOnAdLeavingApplication() {
    engine::Log::info("HandleAdLeavingApplication event received");
}

void AdsManager::reflect(engine::ClassBuilder<AdsManager>& c) {
    c.field("GameID", &AdsManager::GameID)
        .field("videoNetworkID", &AdsManager::videoNetworkID)
        .field("bannerAdId", &AdsManager::bannerAdId)
        .field("InterstitialAdID", &AdsManager::InterstitialAdID)
        .field("rewarded_Ad_ID", &AdsManager::rewarded_Ad_ID)
        .method("reqBannerAd", &AdsManager::reqBannerAd)
        .method("hideBanner", &AdsManager::hideBanner)
        .method("requestInterstital", &AdsManager::requestInterstital)
        .method("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .method("loadRewardVideo", &AdsManager::loadRewardVideo)
        .method("showVideoAd", &AdsManager::showVideoAd);
}

} // namespace Vornhollow
