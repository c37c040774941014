#pragma once
// A full-screen ad of the primary network, shown between screens. One object serves one
// showing: after Show() it is no longer loaded and must be loaded again (or replaced).
//
//   auto ad = ads::InterstitialAd::Create(unitId);
//   ad->OnAdClosed += [] { ... };
//   ad->LoadAd(ads::AdRequest::Builder().Build());
//   ...
//   if (ad->IsLoaded()) ad->Show();
//
// While shown it stays on screen until the player closes it (AdSimulator::Close).

#include "ads/ad_types.h"
#include "ads/detail/simulator.h"

#include <memory>
#include <string>

namespace ads {

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

    Event<> OnAdLoaded;
    Event<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

    // Asks for an ad; the answer comes at a frame start loadSeconds later. Loading again while
    // a load is in flight replaces it: only the last answer counts.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return load_.loaded; }
    bool isLoading() const { return load_.loading; }
    // Shows the loaded ad; without one, or while another ad is on screen, a warning and nothing.
    void Show();
    // Its events no longer run; a load in flight is dropped.
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    bool isDestroyed() const { return destroyed_; }

private:
    explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    void answer(uint64_t ticket);

    std::string adUnitId_;
    detail::LoadState load_;
    bool destroyed_ = false;
};

} // namespace ads
