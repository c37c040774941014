/*
 * Takes the one rewarded video of the process through load, showing and reset; its queued actions
 * reach it through Instance(), so they need no lifetime check.
 */
#include "ads/reward_based_video_ad.h"

#include "ads/ad_simulator.h"
#include "engine/engine.h"

namespace ads {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd video;
    return video;
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
    // Replaced at once, even during a showing: the ad on screen has its own copy of the unit in
    // showingUnit.
    adUnitId_ = adUnitId;
    const uint64_t ticket = detail::beginLoad(load_, /*clearLoaded=*/true);
    detail::post(detail::loadDelay(), [ticket] { Instance().answer(ticket); });
}

void RewardBasedVideoAd::answer(uint64_t ticket) {
    detail::answerLoad(load_, ticket, OnAdLoaded, OnAdFailedToLoad);
}

void RewardBasedVideoAd::Show() {
    if (!load_.loaded) {
        engine::Log::warning("ads: the rewarded video is not loaded; nothing to show");
        return;
    }
    if (!detail::beginShowing(detail::Showing::Rewarded, adUnitId_, "rewarded video")) return;
    load_.loaded = false;
    detail::post(0, [] { Instance().OnAdOpening(); });
}

void RewardBasedVideoAd::reset() {
    OnAdLoaded.clear();
    OnAdFailedToLoad.clear();
    OnAdOpening.clear();
    OnAdClosed.clear();
    OnAdRewarded.clear();
    OnAdLeavingApplication.clear();
    adUnitId_.clear();
    // The ticket restarts at 0, so the queue must be emptied as well: an old answer could
    // otherwise match ticket 1 of a later load.
    load_ = {};
}

} // namespace ads
