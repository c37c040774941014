#pragma once
// The simulated networks' ads on screen, as a phone would show them over the game.
//
// A full-screen ad (an interstitial, the rewarded video, the second network's video) is a panel
// over everything with a countdown and a close button; it takes every tap and key while it is up.
// The countdown runs on real time; at 0 the ad has played to its end (AdSimulator::WatchToEnd: a
// rewarded video pays, through the same road as headless). The close button, Escape or a pad's
// B or Back close it early (AdSimulator::Close: no reward); a tap anywhere else on the panel is a
// tap on the ad (AdSimulator::LeaveApp: it stays on screen). Banners are drawn where the network
// placed them, in density-independent pixels at the screen's scale; they catch the taps that
// land on them, as a phone's would.
//
// Points are in the screen's pixels from the top left.

#include "engine/math/rect.h"
#include "engine/math/vector2.h"

#include <string>
#include <vector>

namespace engine {
class RenderTexture;
}

namespace engine::desktop {

struct AdTiming {
    float videoSeconds = 15;       // a video, rewarded or not ("ads.videoSeconds")
    float interstitialSeconds = 5; // an interstitial ("ads.interstitialSeconds")

    // From the settings store, writing the defaults of missing ones.
    static AdTiming fromSettings();
};

class AdPanel {
public:
    explicit AdPanel(AdTiming timing = {}) : timing_(timing) {}

    // Follows the network: an ad newly on screen starts its countdown; one already up counts
    // `seconds` of real time down and, at 0, plays to its end.
    void follow(float seconds);
    // A full-screen ad is up (after the last follow()).
    bool covering() const { return !kind_.empty(); }
    const std::string& kind() const { return kind_; }
    float remaining() const { return remaining_; }

    // The primary pointer. True when the panel or a banner takes it (the game must not see it).
    bool press(Vector2 point, int width, int height);
    bool release(Vector2 point, int width, int height);
    // The back key or a pad's B or Back while the panel is up: the ad closes.
    void back();

    // The panel (if up) and the banners over the screen's picture.
    void draw(RenderTexture& screen) const;

    // Where the close button is on a screen of this size (the banners: ads/banner_layout.h).
    static Rect closeButton(int width, int height);

private:
    enum class Target { None, Close, Ad, Banner };
    Target targetAt(Vector2 point, int width, int height) const;

    AdTiming timing_;
    std::string kind_, unit_; // the ad up: as AdSimulator::showing(), "" for none
    bool rewarded_ = false;
    float length_ = 0, remaining_ = 0;
    Target pressed_ = Target::None;
};

} // namespace engine::desktop
