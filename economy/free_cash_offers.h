#pragma once
// The five free-cash offer components. Every frame each compares its counter in the game data
// record with its threshold; at the threshold, unless its latch is set, it pays the coins,
// sets the counter back to 0, saves, and shows the payout popup with the amount; the latch is
// released by ResetAD a few seconds later. The four with a counter text show the counter every
// frame. FreeCash1, FreeCash2 and FreeCashofOneAd check after every other per-frame step of the
// frame (lateUpdate), FreeCash3 and FreeCash4 in the ordinary one (update).
//
// The WatchAdFor... actions do nothing: the watch buttons' road is RewardedVideoButton.

#include "economy/offer_table.h"
#include "engine/engine.h"
#include "ui/widgets/text.h"

namespace Vornhollow {

// What the five share: the latch, the popup, and the payout check.
class OfferComponent : public engine::Behaviour {
    VH_COMPONENT(OfferComponent, engine::Behaviour)
public:
    int ab = 0; // not used
    int ad = 0; // payout latch: 1 from a payout until ResetAD
    engine::Ref<engine::GameObject> FreeCashPopup;
    engine::Ref<engine::Text> FreeCashText;

    void ResetAD() { ad = 0; }
    const FreeCashOffer& offer() const { return offer_; }

    static void reflect(engine::ClassBuilder<OfferComponent>& c);

protected:
    explicit OfferComponent(const FreeCashOffer& offer) : offer_(offer) {}
    // logAtThreshold: FreeCash1 and FreeCashofOneAd log "jnjnjnjnnj" in every frame their
    // counter is at the threshold, latch or not.
    void checkPayout(bool logAtThreshold);
    void showCounter(const engine::Ref<engine::Text>& text) const;

private:
    const FreeCashOffer& offer_;
};

// One video, 1000 coins. Also shows an interstitial whenever it becomes active.
class FreeCashofOneAd : public OfferComponent {
    VH_COMPONENT(FreeCashofOneAd, OfferComponent)
public:
    FreeCashofOneAd();
    void WatchAdFor1000() {}
    static void reflect(engine::ClassBuilder<FreeCashofOneAd>& c);

protected:
    void onEnable() override;
    void lateUpdate() override { checkPayout(true); }
};

// Three videos, 2000 coins.
class FreeCash1 : public OfferComponent {
    VH_COMPONENT(FreeCash1, OfferComponent)
public:
    engine::Ref<engine::Text> AdsText;
    FreeCash1();
    void WatchAdFor2000() {}
    static void reflect(engine::ClassBuilder<FreeCash1>& c);

protected:
    void lateUpdate() override;
};

// Five videos, 5000 coins.
class FreeCash2 : public OfferComponent {
    VH_COMPONENT(FreeCash2, OfferComponent)
public:
    engine::Ref<engine::Text> AdsText;
    int is5000 = 0; // not read
    FreeCash2();
    void WatchAdFor5000() {}
    static void reflect(engine::ClassBuilder<FreeCash2>& c);

protected:
    void lateUpdate() override;
};

// Ten videos, 15000 coins.
class FreeCash3 : public OfferComponent {
    VH_COMPONENT(FreeCash3, OfferComponent)
public:
    engine::Ref<engine::Text> AdsText;
    int is15000 = 0; // not read
    FreeCash3();
    void WatchAdFor15000() {}
    static void reflect(engine::ClassBuilder<FreeCash3>& c);

protected:
    void update() override;
};

// Twenty videos, 50000 coins.
class FreeCash4 : public OfferComponent {
    VH_COMPONENT(FreeCash4, OfferComponent)
public:
    engine::Ref<engine::Text> AdsText;
    int is50000 = 0; // not read
    FreeCash4();
    void WatchAdFor50000() {}
    static void reflect(engine::ClassBuilder<FreeCash4>& c);

protected:
    void update() override;
};

} // namespace Vornhollow
