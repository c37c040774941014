#pragma once
// The game's one advertisement service: banners at two placements, interstitials (falling back
// to the second network's video when none has loaded) and rewarded videos. Every network event
// it listens to is written to the log; none grants anything (rewards: reward_manager.h).
//
// The first service created in a run registers itself in `instance` and survives scene loads;
// a later one destroys its own object. Callers test `instance` before use:
//   if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitialAd();
//
// The identifiers are deployment settings (config/deployment.json, keys named as the fields);
// a field a scene leaves empty is read from there when the service is created.

#include "ads/ad_types.h"
#include "engine/engine.h"

#include <memory>
#include <string>

namespace ads {
class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;
} // namespace ads

namespace Vornhollow {

class AdsManager : public engine::Behaviour {
    VH_COMPONENT(AdsManager, engine::Behaviour)
public:
    std::string GameID;
    std::string videoNetworkID;
    std::string bannerAdId;
    std::string InterstitialAdID;
    std::string rewarded_Ad_ID;
    // The latest objects created; nothing is ever released by the service.
    std::shared_ptr<ads::BannerView> bannerAd;
    std::shared_ptr<ads::InterstitialAd> interstitial;
    ads::RewardBasedVideoAd* rewardedAd = nullptr; // the network's process-wide video

    static inline engine::Ref<AdsManager> instance;

    // "TopBanner" (320x50 at the top) or "BottomLeft" (300x250 at the bottom left) creates a
    // new banner; any other name loads the latest banner again. The banner it replaces stays.
    void reqBannerAd(const std::string& bannerType);
    void hideBanner(); // the latest banner only
    void requestInterstital();
    void ShowInterstitialAd();
    // Attaches the rewarded-video handlers again on every call: after n calls each event
    // runs its handler n times.
    void loadRewardVideo();
    void showVideoAd();

    // Network events.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const ads::AdFailedToLoadEventArgs& args);
    void HandleRewardedAdOpening();
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const ads::Reward& reward);
    void HandleOnRewardAdleavingApp();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const ads::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    static void reflect(engine::ClassBuilder<AdsManager>& c);

protected:
    void awake() override;
    void start() override;

private:
    void readDeploymentSettings();
};

} // namespace Vornhollow
