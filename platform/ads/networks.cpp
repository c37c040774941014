// The networks' start-up and the second network's placement.
#include "ads/ad_simulator.h"
#include "ads/detail/simulator.h"
#include "ads/mobile_ads.h"
#include "ads/video_network.h"
#include "engine/engine.h"

namespace ads {

void MobileAds::Initialize(const std::string& appId) {
    detail::State& s = detail::state();
    s.appId = appId;
    s.mobileAdsInitialized = true;
}

bool MobileAds::isInitialized() {
    return detail::state().mobileAdsInitialized;
}

const std::string& MobileAds::appId() {
    return detail::state().appId;
}

// A repeated call replaces the identifier and mode and restarts the wait. With loadSeconds 0.5 at
// time 10, IsReady() can first be true at about 10.5.
void VideoNetwork::Initialize(const std::string& gameId, bool testMode) {
    detail::State& s = detail::state();
    s.videoNetworkInitialized = true;
    s.videoNetworkGameId = gameId;
    s.videoNetworkTestMode = testMode;
    s.videoReadyAt = detail::now() + detail::loadDelay();
}

bool VideoNetwork::isInitialized() {
    return detail::state().videoNetworkInitialized;
}

const std::string& VideoNetwork::gameId() {
    return detail::state().videoNetworkGameId;
}

bool VideoNetwork::testMode() {
    return detail::state().videoNetworkTestMode;
}

bool VideoNetwork::IsReady() {
    const detail::State& s = detail::state();
    // The 1e-6 absorbs clock rounding, so a video due at this frame counts as ready. Only this
    // network's own showing blocks readiness; another network's ad on screen is caught later, in
    // beginShowing.
    return s.videoNetworkInitialized && AdSimulator::videoNetworkReady &&
           s.showing != detail::Showing::VideoNetwork && detail::now() + 1e-6 >= s.videoReadyAt;
}

void VideoNetwork::Show() {
    if (!IsReady()) {
        engine::Log::warning("ads: the video network has no video ready; nothing to show");
        return;
    }
    // The result can be ignored: on refusal beginShowing logs the warning and changes nothing.
    detail::beginShowing(detail::Showing::VideoNetwork, gameId(), "video network's video");
}

} // namespace ads
