#pragma once
// The simulated networks' shared state, for the ad objects only: the queue of events waiting
// for a frame start, the banners on screen, the ad being shown and the second network.

#include "ads/ad_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ads {
class BannerView;
class InterstitialAd;
} // namespace ads

namespace ads::detail {

enum class Showing { None, Interstitial, Rewarded, VideoNetwork };

// One object's loading: a newer load replaces the one in flight by taking a new ticket.
struct LoadState {
    uint64_t ticket = 0;
    bool loading = false;
    bool loaded = false;
};

struct State {
    struct Posted {
        double due; // real seconds
        uint64_t sequence;
        std::function<void()> action;
    };
    std::vector<Posted> queue;
    uint64_t sequence = 0;

    // Created and not destroyed, oldest first. The network keeps them, as a native view lives
    // on when the game drops its handle.
    std::vector<std::shared_ptr<BannerView>> banners;
    std::string lastBanner; // "320x50 top": the last one created

    Showing showing = Showing::None;
    std::weak_ptr<InterstitialAd> showingInterstitial;
    std::string showingUnit;

    std::string appId;
    bool mobileAdsInitialized = false;
    bool videoNetworkInitialized = false;
    std::string videoNetworkGameId;
    bool videoNetworkTestMode = false;
    double videoReadyAt = 0; // the second network has a video from this real time on
};

State& state();
double now();       // real seconds of the current world's clock
double loadDelay(); // AdSimulator::loadSeconds, 0 when negative or not a number

// Runs action at the first frame start at least `delay` real seconds from now; never inside
// this call, even for a delay of 0.
void post(double delay, std::function<void()> action);
// The frame start: runs the actions due, in the order they were posted. Actions posted while
// they run wait for the next frame.
void deliverDue();

// Takes a new ticket for a load: the answer of the load in flight, if any, no longer counts.
inline uint64_t beginLoad(LoadState& load, bool clearLoaded) {
    load.loading = true;
    if (clearLoaded) load.loaded = false;
    return ++load.ticket;
}
// The answer of the load with this ticket arrived. Unless a newer load replaced it, the object
// is loaded when the network fills it (AdSimulator::fill), and `loaded` runs, else `failed`
// with the simulator's failure message.
void answerLoad(LoadState& load, uint64_t ticket, const Event<>& loaded,
                const Event<AdFailedToLoadEventArgs>& failed);

// Begins showing; false, with a warning, when another ad is already on screen.
bool beginShowing(Showing kind, std::string adUnitId, const char* what);

} // namespace ads::detail
