/*
 * Create adds each banner to the shared list and Destroy removes it, while loads are answered
 * later through the event queue, where a ticket decides whether an answer still counts.
 */
#include "ads/banner_view.h"

namespace ads {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> banner(new BannerView(std::move(adUnitId), size, position));
    detail::State& s = detail::state();
    s.banners.push_back(banner);
    s.lastBanner = describeBanner(size, position);
    return banner;
}

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    // clearLoaded is false so that a banner on screen stays visible while its replacement loads,
    // and also when that load fails.
    const uint64_t ticket = detail::beginLoad(load_, /*clearLoaded=*/false);
    // The queued action holds only a weak pointer, so a pending answer does not keep the banner
    // alive.
    std::weak_ptr<BannerView> self = weak_from_this();
    detail::post(detail::loadDelay(), [self, ticket] {
        if (std::shared_ptr<BannerView> banner = self.lock()) banner->answer(ticket);
    });
}

void BannerView::answer(uint64_t ticket) {
    if (!destroyed_) detail::answerLoad(load_, ticket, OnAdLoaded, OnAdFailedToLoad);
}

void BannerView::Hide() {
    hidden_ = true;
}

void BannerView::Show() {
    hidden_ = false;
}

void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    std::shared_ptr<BannerView> keep = shared_from_this(); // the network's handle may be the last
    std::erase(detail::state().banners, keep);
}

} // namespace ads
