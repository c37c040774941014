/*
 * Plays the part of the person looking at an ad: finishing it, closing it or leaving the app
 * through it. All of this works on the shared detail::State, where `showing` tells which kind is
 * on screen. WatchToEnd and Close both go through endShowing, which clears that state at once and
 * posts the ad's events for later; LeaveApp posts its event without ending the ad. The reading
 * calls report from the same state, and registerAdSimulatorMembers makes the members reachable by
 * name.
 */
#include "ads/ad_simulator.h"

#include "ads/banner_view.h"
#include "ads/detail/simulator.h"
#include "ads/interstitial_ad.h"
#include "ads/reward_based_video_ad.h"
#include "engine/engine.h"

namespace ads {

namespace {
using detail::Showing;

const char* kindName(Showing kind) {
    switch (kind) {
    case Showing::None:
        return "";
    case Showing::Interstitial:
        return "interstitial";
    case Showing::Rewarded:
        return "rewarded";
    case Showing::VideoNetwork:
        return "video-network";
    }
    return "";
}

// The ad on screen goes away; its closing events follow at the next frame start.
void endShowing(bool watchedToEnd) {
    detail::State& s = detail::state();
    // Kept in a local because `showing` is cleared before the switch. A second call before another
    // ad is shown therefore finds None and posts nothing.
    const Showing kind = s.showing;
    s.showing = Showing::None;
    s.showingUnit.clear();
    switch (kind) {
    case Showing::None:
        return;
    case Showing::Interstitial: {
        // A weak pointer, so the queued event does not keep a released ad alive; an ad that is
        // gone or destroyed by delivery time gets no OnAdClosed.
        std::weak_ptr<InterstitialAd> ad = s.showingInterstitial;
        s.showingInterstitial.reset();
        detail::post(0, [ad] {
            if (std::shared_ptr<InterstitialAd> a = ad.lock(); a && !a->isDestroyed()) a->OnAdClosed();
        });
        return;
    }
    case Showing::Rewarded:
        // The reward is queued ahead of the close. Closing early skips it, so that path posts
        // OnAdClosed alone.
        if (watchedToEnd) detail::post(0, [] { RewardBasedVideoAd::Instance().OnAdRewarded({"Reward", 1}); });
        detail::post(0, [] { RewardBasedVideoAd::Instance().OnAdClosed(); });
        return;
    case Showing::VideoNetwork:
        // This kind posts no event here; it just sets the next ready time. With the clock at 20
        // and a load delay of 0.5, that is 20.5.
        s.videoReadyAt = detail::now() + detail::loadDelay(); // the network prepares the next one
        return;
    }
}
} // namespace

const char* AdSimulator::showing() {
    return kindName(detail::state().showing);
}

int AdSimulator::visibleBanners() {
    int count = 0;
    for (const auto& banner : detail::state().banners)
        if (banner->isVisible()) ++count;
    return count;
}

std::string AdSimulator::lastBanner() {
    return detail::state().lastBanner;
}

AdSimulator::ShownAd AdSimulator::shownAd() {
    const detail::State& s = detail::state();
    // The last value is true for Rewarded alone, so a video-network ad reports false.
    return {kindName(s.showing), s.showingUnit, s.showing == Showing::Rewarded};
}

// Keeps the order of the state's banner list and leaves hidden ones out, so its length matches
// visibleBanners() at the same moment.
std::vector<AdSimulator::ShownBanner> AdSimulator::shownBanners() {
    std::vector<ShownBanner> out;
    for (const auto& banner : detail::state().banners)
        if (banner->isVisible()) out.push_back({banner->size(), banner->position(), banner->adUnitId()});
    return out;
}

void AdSimulator::WatchToEnd() {
    endShowing(true);
}

void AdSimulator::Close() {
    endShowing(false);
}

// `showing` is not touched, so the ad stays up and still has to be ended with WatchToEnd or Close.
// A video-network ad, or none at all, posts nothing.
void AdSimulator::LeaveApp() {
    const detail::State& s = detail::state();
    if (s.showing == Showing::Interstitial) {
        std::weak_ptr<InterstitialAd> ad = s.showingInterstitial;
        detail::post(0, [ad] {
            if (std::shared_ptr<InterstitialAd> a = ad.lock(); a && !a->isDestroyed())
                a->OnAdLeavingApplication();
        });
    } else if (s.showing == Showing::Rewarded) {
        detail::post(0, [] { RewardBasedVideoAd::Instance().OnAdLeavingApplication(); });
    }
}

// Replacing the state drops what it held, such as the current ad and the banner list. The rewarded
// ad is a single instance reached through Instance(), so it needs its own reset.
void AdSimulator::reset() {
    fill = true;
    loadSeconds = 0.5f;
    failureMessage = "No fill";
    videoNetworkReady = true;
    detail::state() = detail::State{};
    RewardBasedVideoAd::Instance().reset();
}

void registerAdSimulatorMembers() {
    using engine::registerStaticField;
    registerStaticField("AdSimulator.fill", &AdSimulator::fill);
    registerStaticField("AdSimulator.loadSeconds", &AdSimulator::loadSeconds);
    registerStaticField("AdSimulator.failureMessage", &AdSimulator::failureMessage);
    registerStaticField("AdSimulator.videoNetworkReady", &AdSimulator::videoNetworkReady);
    // Fills in a getter and no setter, for values that are asked for through a call each time they
    // are read. The getters ignore their int argument.
    auto readOnly = [](const char* name, engine::ValueType type, std::function<engine::Value(int)> get) {
        engine::StaticFieldInfo f;
        f.name = name;
        f.type = type;
        f.get = std::move(get);
        engine::addStaticField(std::move(f));
    };
    readOnly("AdSimulator.showing", engine::ValueType::String,
             [](int) { return engine::Value(std::string(AdSimulator::showing())); });
    readOnly("AdSimulator.visibleBanners", engine::ValueType::Int,
             [](int) { return engine::Value(AdSimulator::visibleBanners()); });
    readOnly("AdSimulator.lastBanner", engine::ValueType::String,
             [](int) { return engine::Value(AdSimulator::lastBanner()); });
    engine::registerStaticMethod("AdSimulator.WatchToEnd", [] { AdSimulator::WatchToEnd(); });
    engine::registerStaticMethod("AdSimulator.Close", [] { AdSimulator::Close(); });
    engine::registerStaticMethod("AdSimulator.LeaveApp", [] { AdSimulator::LeaveApp(); });
}

} // namespace ads
