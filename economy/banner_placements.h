#pragma once
// The two components that place banners for the screen they sit on.
//   mainBanner: the top banner, requested once before its first frame (the main menu).
//   rectBannerAd: the rectangle at the bottom left while its dialog is shown; when the dialog
//     closes, the rectangle is hidden and a top banner requested again. With `ispause` (set in
//     the scene) it also shows an interstitial each time the dialog opens.

#include "engine/engine.h"

namespace Vornhollow {

class mainBanner : public engine::Behaviour {
    VH_COMPONENT(mainBanner, engine::Behaviour)
protected:
    void start() override;
};

class rectBannerAd : public engine::Behaviour {
    VH_COMPONENT(rectBannerAd, engine::Behaviour)
public:
    bool ispause = false;

    static void reflect(engine::ClassBuilder<rectBannerAd>& c) { c.field("ispause", &rectBannerAd::ispause); }

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace Vornhollow
