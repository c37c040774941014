#pragma once
// The controls of the simulated networks and what a host needs to show their ads.
//
// The networks behave like real ones, deterministically: a load is answered loadSeconds of
// real time after it was asked for, with an ad when `fill` is set and with failureMessage
// otherwise (the controls are read when the answer arrives); every event reaches its handlers
// at the start of a frame, never inside the call that caused it; a shown interstitial or video
// stays on screen until the player acts on it (WatchToEnd, Close, LeaveApp).
//
// For the headless runner these are the class-level members "AdSimulator.fill",
// ".loadSeconds", ".failureMessage", ".videoNetworkReady", the read-only ".showing",
// ".visibleBanners" and ".lastBanner", and the calls ".WatchToEnd", ".Close" and ".LeaveApp"
// (registerAdSimulatorMembers).

#include "ads/ad_types.h"

#include <string>
#include <vector>

namespace ads {

class AdSimulator {
public:
    AdSimulator() = delete;

    // ---- Controls
    static inline bool fill = true;
    static inline float loadSeconds = 0.5f;
    static inline std::string failureMessage = "No fill";
    static inline bool videoNetworkReady = true;

    // ---- What is on screen
    // "", "interstitial", "rewarded" or "video-network".
    static const char* showing();
    // Banners loaded and neither hidden nor destroyed.
    static int visibleBanners();
    // The last banner created, as "320x50 top" or "300x250 bottom-left"; "" before any.
    static std::string lastBanner();

    // The ad on screen, for a host that draws it as a full-screen panel with a close button.
    struct ShownAd {
        std::string kind;      // as showing()
        std::string adUnitId;  // the unit or, for the second network, its game identifier
        bool rewarded = false; // a video that pays when watched to the end
    };
    static ShownAd shownAd();
    struct ShownBanner {
        AdSize size;
        AdPosition position;
        std::string adUnitId;
    };
    // The visible banners, oldest first (later ones are drawn over earlier ones).
    static std::vector<ShownBanner> shownBanners();

    // ---- The player, acting on the ad on screen. With nothing on screen they do nothing.
    // The video plays to its end (a rewarded video pays), then closes. An interstitial closes.
    static void WatchToEnd();
    // Closed before the end: no reward.
    static void Close();
    // The player taps the ad, which opens another application; the ad stays on screen.
    static void LeaveApp();

    // Back to a fresh process: controls at their defaults, no ads, no handlers on the
    // rewarded video, nothing waiting. For a new run or a test.
    static void reset();
};

// Registers the AdSimulator members above for the runner. Safe to call more than once.
void registerAdSimulatorMembers();

} // namespace ads
