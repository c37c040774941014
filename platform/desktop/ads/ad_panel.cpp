/*
 * Puts the simulated network's ad over the game, counts it down and turns taps into calls to
 * AdSimulator. follow() copies the ad on show into kind_ and unit_, and that copy, not the
 * simulator, decides covering() and so what press(), release() and draw() do; a new full-screen ad
 * therefore counts only from the next follow(). An ad ends by playing out, by its close button or
 * by back(), and each of these tells the simulator and clears the copy at once.
 */
#include "desktop/ads/ad_panel.h"

#include "ads/ad_simulator.h"
#include "ads/banner_layout.h"
#include "desktop/drawing/screen_painter.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "render/painter.h"
#include "render/render_texture.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

namespace {

float seconds(std::string_view key, float fallback) {
    if (!SettingsStore::HasKey(key)) SettingsStore::SetFloat(key, fallback);
    const float value = SettingsStore::GetFloat(key, fallback);
    // NaN would pass through clamp, so it and infinity give the fallback. A negative setting
    // becomes 0, which ends the ad in the same follow() that first sees it.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 600.0f) : fallback;
}

bool contains(const Rect& r, Vector2 p) {
    return r.Contains(p);
}

const Color kBackdrop{0.05f, 0.06f, 0.08f, 1};
const Color kCreative{0.10f, 0.42f, 0.47f, 1};
const Color kAccent{0.95f, 0.62f, 0.12f, 1};
const Color kTrack{0.22f, 0.24f, 0.28f, 1};
const Color kCloseFill{0.20f, 0.21f, 0.24f, 1};
const Color kMuted{0.62f, 0.66f, 0.72f, 1};
const Color kBannerFill{0.95f, 0.95f, 0.92f, 1};
const Color kBannerText{0.16f, 0.17f, 0.20f, 1};

void drawBanner(ScreenPainter& p, const Rect& r, float u) {
    p.fill(r, kBannerFill);
    // At u = 1 a banner 50 high gets a 16-pixel badge; one 20 high gets 12, which leaves 4 above
    // and below.
    const float badge = std::min(r.height - 8 * u, 16 * u);
    const Rect ad{r.x + 6 * u, r.y + 4 * u, badge * 1.4f, badge};
    p.fill(ad, kAccent);
    p.text("Ad", ad, badge * 0.7f, kBannerText, 0.5f, true);
    // The 18 units taken off the width are three gaps of 6: before the badge, after it and at the
    // right edge.
    p.text("Advertisement", {ad.xMax() + 6 * u, r.y, r.width - ad.width - 18 * u, r.height},
           std::min(14 * u, r.height * 0.45f), kBannerText, 0.0f);
}

} // namespace

AdTiming AdTiming::fromSettings() {
    AdTiming t;
    t.videoSeconds = seconds("ads.videoSeconds", t.videoSeconds);
    t.interstitialSeconds = seconds("ads.interstitialSeconds", t.interstitialSeconds);
    return t;
}

void AdPanel::follow(float elapsed) {
    const ads::AdSimulator::ShownAd ad = ads::AdSimulator::shownAd();
    if (ad.kind != kind_ || ad.adUnitId != unit_) { // a new ad, or none any more
        kind_ = ad.kind;
        unit_ = ad.adUnitId;
        rewarded_ = ad.rewarded;
        // Any kind other than "interstitial" runs for the video's length.
        length_ = kind_ == "interstitial" ? timing_.interstitialSeconds : timing_.videoSeconds;
        remaining_ = length_;
        // A press begun before this ad came up must not count as a tap on it.
        pressed_ = Target::None;
        if (!kind_.empty())
            Log::info("ads: the " + kind_ + " ad is on screen for " + std::to_string(int(length_)) + " s");
        // A new ad does not lose this frame's elapsed time, which passed before it was seen. One
        // of zero length goes on and ends below.
        if (kind_.empty() || remaining_ > 0) return;
    }
    if (kind_.empty()) return;
    // A negative step counts as 0, so the countdown cannot run upwards.
    remaining_ = std::max(0.0f, remaining_ - std::max(0.0f, elapsed));
    if (remaining_ > 1e-4f) return; // steps of a frame add up to the length only nearly
    remaining_ = 0;
    Log::info("ads: the " + kind_ + " ad played to its end");
    ads::AdSimulator::WatchToEnd();
    // Cleared now, not at the next follow(): the same unit shown again at once would match the old
    // copy, find no time remaining and end without a countdown.
    kind_.clear();
    unit_.clear();
}

Rect AdPanel::closeButton(int width, int height) {
    // At u = 2 on a screen 1000 wide the button is 56 wide with a margin of 24, so it spans x from
    // 920 to 976. draw() and targetAt() both take it from here, so the picture and the tap area
    // agree.
    const float u = dp(width, height), side = 28 * u, margin = 12 * u;
    return {static_cast<float>(width) - margin - side, margin, side, side};
}

AdPanel::Target AdPanel::targetAt(Vector2 p, int width, int height) const {
    // While an ad covers the screen every point is Close or Ad, so the panel takes each press and
    // the banners get none.
    if (covering()) return contains(closeButton(width, height), p) ? Target::Close : Target::Ad;
    for (const Rect& r : ads::shownBannerRects(width, height))
        if (contains(r, p)) return Target::Banner;
    return Target::None;
}

bool AdPanel::press(Vector2 p, int width, int height) {
    // Kept for release(), which acts only when the pointer comes up on the target it went down on.
    pressed_ = targetAt(p, width, height);
    return pressed_ != Target::None;
}

bool AdPanel::release(Vector2 p, int width, int height) {
    // Taken and cleared first, so no way out of this method leaves an old press behind.
    const Target pressed = pressed_;
    pressed_ = Target::None;
    const Target here = targetAt(p, width, height);
    // If an ad came up between the press and the release, covering() is true and the panel keeps
    // the release from the game.
    if (pressed == Target::None) return covering(); // the press was the game's: so is the release
    // The pointer slid to another target: the release is taken but does nothing, so a press on the
    // ad that ends on the close button does not close it.
    if (here != pressed) return true;
    if (here == Target::Close) {
        Log::info("ads: the " + kind_ + " ad closed before its end");
        ads::AdSimulator::Close();
        kind_.clear();
        unit_.clear();
    } else if (here == Target::Ad) {
        ads::AdSimulator::LeaveApp(); // it stays on screen, counting down
    }
    return true;
}

void AdPanel::back() {
    // pressed_ is left alone: a pointer still held on the closed ad finds another target on
    // release, which is then swallowed and not passed to the game.
    if (!covering()) return;
    Log::info("ads: the " + kind_ + " ad closed before its end");
    ads::AdSimulator::Close();
    kind_.clear();
    unit_.clear();
}

void AdPanel::draw(RenderTexture& screen) const {
    const std::vector<Rect> bannerRects =
        covering() ? std::vector<Rect>{} : ads::shownBannerRects(screen.width(), screen.height());
    // With neither an ad nor a banner up, the screen is not touched.
    if (!covering() && bannerRects.empty()) return;
    const int width = screen.width(), height = screen.height();
    const float u = dp(width, height), w = static_cast<float>(width), h = static_cast<float>(height);
    ScreenPainter p(screen);
    if (!covering()) {
        for (const Rect& r : bannerRects) drawBanner(p, r, u);
        return;
    }

    p.fill({0, 0, w, h}, kBackdrop);
    // The advertiser's picture: a card in the middle with what the ad is.
    const float cardW = std::min(w - 48 * u, 420 * u), cardH = std::min(h - 120 * u, 200 * u);
    const Rect card{(w - cardW) / 2, (h - cardH) / 2 - 8 * u, cardW, cardH};
    p.fill(card, kCreative);
    const char* headline = rewarded_ ? "Rewarded video" : kind_ == "interstitial" ? "Advertisement" : "Video";
    const char* line = rewarded_                 ? "Watch to the end for your reward"
                       : kind_ == "interstitial" ? "Tap to visit the advertiser"
                                                 : "The game goes on when the video ends";
    p.text(headline, {card.x, card.y + cardH * 0.22f, cardW, 32 * u}, 24 * u, Color::white(), 0.5f, true);
    p.text(line, {card.x, card.y + cardH * 0.22f + 36 * u, cardW, 20 * u}, 12 * u, Color::white(), 0.5f);
    p.text(unit_, {card.x, card.yMax() - 26 * u, cardW, 16 * u}, 8 * u, {0.75f, 0.88f, 0.90f, 1}, 0.5f);

    const Rect badge{12 * u, 12 * u, 24 * u, 16 * u};
    p.fill(badge, kAccent);
    p.text("Ad", badge, 11 * u, kBannerText, 0.5f, true);

    // The countdown and how far the ad has played.
    const int left = static_cast<int>(std::ceil(remaining_));
    const std::string count = (rewarded_                 ? "Reward in "
                               : kind_ == "interstitial" ? "Closes in "
                                                         : "Ends in ") +
                              std::to_string(left) + " s";
    p.text(count, {16 * u, h - 40 * u, w / 2, 18 * u}, 12 * u, kMuted, 0.0f);
    const Rect track{16 * u, h - 18 * u, w - 32 * u, 4 * u};
    p.fill(track, kTrack);
    // A 15-second ad with 6 left fills 0.6 of the track. A length of 0 counts as fully played and
    // avoids the division.
    const float played = length_ > 0 ? std::clamp(1 - remaining_ / length_, 0.0f, 1.0f) : 1.0f;
    if (played > 0) p.fill({track.x, track.y, track.width * played, track.height}, kAccent);

    const Rect close = closeButton(width, height);
    p.fill(close, kCloseFill);
    p.text("\u00d7", close, 22 * u, Color::white(), 0.5f, true);
}

} // namespace engine::desktop
