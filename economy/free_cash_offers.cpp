/*
 * Turns counted videos into coins: each component is bound to one row of the offer table, and its
 * per-frame step hands that row to checkPayout. The counter lives in the game data record, not in
 * the component; here it is only read and set back to 0. A payout credits and saves the coins,
 * opens the popup and schedules the release of the latch.
 */
#include "economy/free_cash_offers.h"

#include "economy/ads_manager.h"
#include "shell/scene_objects.h"
#include "storage/data_centre.h"

#include <string>

namespace Vornhollow {

void OfferComponent::checkPayout(bool logAtThreshold) {
    int& counter = *offer_.counter;
    // Any count above the threshold is dropped: with a threshold of 3, a counter of 4 pays once
    // and returns to 0.
    if (counter < offer_.threshold) return;
    if (logAtThreshold) engine::Log::info("jnjnjnjnnj");
    // The counter is kept while latched, so an offer that fills again in that time pays at the
    // first check after ResetAD.
    if (ad != 0) return;
    ad = 1;
    // Cleared before the coins are added and saved, so the saved record does not hold both the
    // payout and a full counter, which would pay again after a restart.
    counter = 0;
    DataCentre::AddCoins(offer_.payout);
    DataCentre::Save();
    counter = 0;
    if (engine::Text* text = FreeCashText.get()) text->text = offer_.popupText;
    setActive(FreeCashPopup, true);
    DataCentre::Save();
    // Found by name, so the string must match the method registered in reflect.
    invoke("ResetAD", offer_.latchSeconds);
}

void OfferComponent::showCounter(const engine::Ref<engine::Text>& text) const {
    if (engine::Text* t = text.get()) t->text = std::to_string(*offer_.counter);
}

void OfferComponent::reflect(engine::ClassBuilder<OfferComponent>& c) {
    c.field("ab", &OfferComponent::ab)
        .field("ad", &OfferComponent::ad)
        .field("FreeCashPopup", &OfferComponent::FreeCashPopup)
        .field("FreeCashText", &OfferComponent::FreeCashText)
        .method("ResetAD", &OfferComponent::ResetAD);
}

// The index alone ties a component to its row; reordering the table without these would give it
// another offer's counter and payout.
FreeCashofOneAd::FreeCashofOneAd() : OfferComponent(freeCashOffers()[0]) {}
FreeCash1::FreeCash1() : OfferComponent(freeCashOffers()[1]) {}
FreeCash2::FreeCash2() : OfferComponent(freeCashOffers()[2]) {}
FreeCash3::FreeCash3() : OfferComponent(freeCashOffers()[3]) {}
FreeCash4::FreeCash4() : OfferComponent(freeCashOffers()[4]) {}

void FreeCashofOneAd::onEnable() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitialAd();
}

void FreeCash1::lateUpdate() {
    // The check comes first, so in the frame of a payout the text already shows 0.
    checkPayout(true);
    showCounter(AdsText);
}
void FreeCash2::lateUpdate() {
    checkPayout(false);
    showCounter(AdsText);
}
void FreeCash3::update() {
    checkPayout(false);
    showCounter(AdsText);
}
void FreeCash4::update() {
    checkPayout(false);
    showCounter(AdsText);
}

void FreeCashofOneAd::reflect(engine::ClassBuilder<FreeCashofOneAd>& c) {
    c.method("WatchAdFor1000", &FreeCashofOneAd::WatchAdFor1000);
}
void FreeCash1::reflect(engine::ClassBuilder<FreeCash1>& c) {
    c.field("AdsText", &FreeCash1::AdsText).method("WatchAdFor2000", &FreeCash1::WatchAdFor2000);
}
void FreeCash2::reflect(engine::ClassBuilder<FreeCash2>& c) {
    c.field("AdsText", &FreeCash2::AdsText)
        .field("is5000", &FreeCash2::is5000)
        .method("WatchAdFor5000", &FreeCash2::WatchAdFor5000);
}
void FreeCash3::reflect(engine::ClassBuilder<FreeCash3>& c) {
    c.field("AdsText", &FreeCash3::AdsText)
        .field("is15000", &FreeCash3::is15000)
        .method("WatchAdFor15000", &FreeCash3::WatchAdFor15000);
}
void FreeCash4::reflect(engine::ClassBuilder<FreeCash4>& c) {
    c.field("AdsText", &FreeCash4::AdsText)
        .field("is50000", &FreeCash4::is50000)
        .method("WatchAdFor50000", &FreeCash4::WatchAdFor50000);
}

} // namespace Vornhollow
