#pragma once
// A banner of the primary network: a strip or rectangle at a fixed place on the screen.
//
//   auto banner = ads::BannerView::Create(unitId, ads::AdSize::Banner, ads::AdPosition::Top);
//   banner->OnAdLoaded += [] { ... };
//   banner->LoadAd(ads::AdRequest::Builder().Build());
//
// A loaded banner is on screen until it is hidden or destroyed. The network keeps every
// banner it created until Destroy(), whether or not the game still holds it.

#include "ads/ad_types.h"
#include "ads/detail/simulator.h"

#include <memory>
#include <string>

namespace ads {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);

    Event<> OnAdLoaded;
    Event<AdFailedToLoadEventArgs> OnAdFailedToLoad;

    // Asks for an ad; the answer comes at a frame start loadSeconds later. A banner already
    // showing keeps its ad until a new one arrives, and keeps it when the load fails.
    void LoadAd(const AdRequest& request);
    void Hide();
    void Show();
    // Takes the banner off the screen for good; its events no longer run.
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isLoaded() const { return load_.loaded; }
    bool isHidden() const { return hidden_; }
    bool isDestroyed() const { return destroyed_; }
    // Loaded, not hidden, not destroyed.
    bool isVisible() const { return load_.loaded && !hidden_ && !destroyed_; }

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    void answer(uint64_t ticket);

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    detail::LoadState load_;
    bool hidden_ = false;
    bool destroyed_ = false;
};

} // namespace ads
