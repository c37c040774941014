/*
 * Takes an interstitial through load, showing and destruction, with the loaded flag as the gate
 * for Show and the events raised from the frame-start queue through weak pointers.
 */
#include "ads/interstitial_ad.h"

#include "ads/ad_simulator.h"
#include "engine/engine.h"

namespace ads {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    // The old ad is given up at once, so IsLoaded() is false until the new answer arrives.
    const uint64_t ticket = detail::beginLoad(load_, /*clearLoaded=*/true);
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    detail::post(detail::loadDelay(), [self, ticket] {
        if (std::shared_ptr<InterstitialAd> ad = self.lock()) ad->answer(ticket);
    });
}

void InterstitialAd::answer(uint64_t ticket) {
    if (!destroyed_) detail::answerLoad(load_, ticket, OnAdLoaded, OnAdFailedToLoad);
}

void InterstitialAd::Show() {
    if (destroyed_ || !load_.loaded) {
        engine::Log::warning("ads: the interstitial is not loaded; nothing to show");
        return;
    }
    // Claims the screen before the loaded flag is cleared: when another ad holds it, this one
    // stays loaded for a later Show.
    if (!detail::beginShowing(detail::Showing::Interstitial, adUnitId_, "interstitial")) return;
    load_.loaded = false; // one showing per load
    detail::state().showingInterstitial = weak_from_this();
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    detail::post(0, [self] {
        if (std::shared_ptr<InterstitialAd> ad = self.lock(); ad && !ad->destroyed_) ad->OnAdOpening();
    });
}

void InterstitialAd::Destroy() {
    destroyed_ = true;
    load_ = {};
}

} // namespace ads
