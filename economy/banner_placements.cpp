/*
 * Turns screen events into banner requests on the shared AdsManager, doing nothing when there is
 * none.
 */
#include "economy/banner_placements.h"

#include "economy/ads_manager.h"

namespace Vornhollow {

void mainBanner::start() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->reqBannerAd("TopBanner");
}

void rectBannerAd::onEnable() {
    // The interstitial comes first, and the rectangle is requested whether or not one was shown.
    if (AdsManager* ads = AdsManager::instance.get(); ads && ispause) ads->ShowInterstitialAd();
    if (AdsManager* ads = AdsManager::instance.get()) ads->reqBannerAd("BottomLeft");
}

void rectBannerAd::onDisable() {
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->hideBanner();
        ads->reqBannerAd("TopBanner");
    }
}

} // namespace Vornhollow
