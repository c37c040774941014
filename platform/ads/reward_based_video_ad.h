#pragma once
// The primary network's rewarded video: one object for the whole process.
//
//   ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
//   video.OnAdRewarded += [](const ads::Reward& r) { ... };
//   video.LoadAd(ads::AdRequest::Builder().Build(), unitId);
//   ...
//   if (video.IsLoaded()) video.Show();
//
// A shown video stays on screen until the player closes it. Watched to the end, it raises
// OnAdRewarded and then OnAdClosed; closed early, only OnAdClosed.

#include "ads/ad_types.h"
#include "ads/detail/simulator.h"

#include <string>

namespace ads {

class RewardBasedVideoAd {
public:
    static RewardBasedVideoAd& Instance();

    Event<> OnAdLoaded;
    Event<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<Reward> OnAdRewarded;
    Event<> OnAdLeavingApplication;

    // Asks for a video of that unit; the answer comes at a frame start loadSeconds later.
    // Loading again while a load is in flight replaces it.
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return load_.loaded; }
    bool isLoading() const { return load_.loading; }
    // Shows the loaded video; without one, or while another ad is on screen, a warning and
    // nothing. Once shown the video is no longer loaded.
    void Show();

    const std::string& adUnitId() const { return adUnitId_; }

    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

private:
    friend class AdSimulator;
    RewardBasedVideoAd() = default;
    void answer(uint64_t ticket);
    void reset(); // handlers and state, for AdSimulator::reset

    std::string adUnitId_;
    detail::LoadState load_;
};

} // namespace ads
