/*
 * Takes a press on a watch button through to a counted reward. Watch arms the offer, records this
 * button in the shared waiting_ and shows the video; the ad's events then arrive at each bound
 * button, and only the waiting one acts. The reward event must come before the close event,
 * because onClosed clears waiting_.
 */
#include "economy/rewarded_video_button.h"

#include "ads/reward_based_video_ad.h"
#include "economy/ads_manager.h"
#include "economy/offer_table.h"
#include "economy/reward_manager.h"
#include "shell/scene_objects.h"

namespace Vornhollow {

namespace {
// Asks the service for a video unless one is loaded or on its way.
void requestVideo(AdsManager& ads) {
    // Without a rewarded ad object nothing is requested.
    const ads::RewardBasedVideoAd* video = ads.rewardedAd;
    if (video && !video->IsLoaded() && !video->isLoading()) ads.loadRewardVideo();
}
} // namespace

void RewardedVideoButton::awake() {
    ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
    // The callbacks hold a Ref instead of this, so an event that finds the button gone does
    // nothing.
    engine::Ref<RewardedVideoButton> self(this);
    rewardedToken_ = video.OnAdRewarded.bind([self](const ads::Reward&) {
        if (RewardedVideoButton* b = self.get()) b->onRewarded();
    });
    closedToken_ = video.OnAdClosed.bind([self] {
        if (RewardedVideoButton* b = self.get()) b->onClosed();
    });
}

void RewardedVideoButton::onDestroy() {
    // The tokens from awake identify this button's two bindings; the other buttons' bindings stay.
    ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
    video.OnAdRewarded.unbind(rewardedToken_);
    video.OnAdClosed.unbind(closedToken_);
}

void RewardedVideoButton::onEnable() {
    if (AdsManager* ads = AdsManager::instance.get()) requestVideo(*ads);
}

void RewardedVideoButton::arm() const {
    RewardManager* rewards = RewardManager::Instance();
    if (!rewards) return;
    rewards->RewardType = RewardType;
    // Type 5 has no offer row, so for the free-time video only RewardType is set.
    if (const FreeCashOffer* offer = offerForRewardType(RewardType)) rewards->*offer->enable = 1;
}

void RewardedVideoButton::Watch() {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads || !ads->rewardedAd || !ads->rewardedAd->IsLoaded()) {
        setActive(noVideoPopup, true);
        if (ads) {
            ads->showVideoAd(); // logs that no video is loaded
            requestVideo(*ads);
        }
        return;
    }
    if (!RewardManager::Instance())
        engine::Log::warning("RewardedVideoButton: no RewardManager; the video will count nothing");
    setActive(noVideoPopup, false);
    arm();
    // Set before the video is shown, so that an event raised during showVideoAd already finds the
    // right button and a fresh counted_.
    waiting_ = this;
    counted_ = false;
    ads->showVideoAd();
}

void RewardedVideoButton::CloseNoVideoPopup() {
    setActive(noVideoPopup, false);
}

void RewardedVideoButton::onRewarded() {
    if (waiting_.get() != this || counted_) return;
    counted_ = true;
    // Example: a count at 0 s schedules a reset for 1 s; Watch at 0.5 s arms, the reset disarms,
    // and without this call the video finished later would not count.
    arm();
    if (RewardManager* rewards = RewardManager::Instance()) rewards->ManageAllRewards();
}

void RewardedVideoButton::onClosed() {
    if (waiting_.get() != this) return; // not this button's video
    waiting_ = nullptr;
    RewardManager* rewards = RewardManager::Instance();
    // After a count the flag is left to the manager's own delayed reset; only an uncounted showing
    // is disarmed here.
    if (const FreeCashOffer* offer = offerForRewardType(RewardType); rewards && offer && !counted_)
        rewards->*offer->enable = 0;
    if (AdsManager* ads = AdsManager::instance.get()) requestVideo(*ads);
}

void RewardedVideoButton::reflect(engine::ClassBuilder<RewardedVideoButton>& c) {
    c.field("RewardType", &RewardedVideoButton::RewardType)
        .field("noVideoPopup", &RewardedVideoButton::noVideoPopup)
        .method("Watch", &RewardedVideoButton::Watch)
        .method("CloseNoVideoPopup", &RewardedVideoButton::CloseNoVideoPopup);
}

} // namespace Vornhollow
