/*
 * Polls the stored coin balance every frame, so a payout appears on either screen without any
 * notification. Both screens share showCoins and differ only in the popup that one can close.
 */
#include "economy/cash_screens.h"

#include "shell/scene_objects.h"
#include "storage/data_centre.h"

#include <string>

namespace Vornhollow {

// The text is replaced whole, so a label or unit set in the scene would be overwritten.
void showCoins(const engine::Ref<engine::Text>& text) {
    if (engine::Text* t = text.get()) t->text = std::to_string(DataCentre::Coins);
}

void FreeCashScript::update() {
    showCoins(TotalCoinsText);
}

void FreeCashScript::CloseFreeCashPopup() {
    setActive(FreeCashPopup, false);
}

void FreeCashScript::reflect(engine::ClassBuilder<FreeCashScript>& c) {
    c.field("FreeCashPopup", &FreeCashScript::FreeCashPopup)
        .field("TotalCoinsText", &FreeCashScript::TotalCoinsText)
        .method("CloseFreeCashPopup", &FreeCashScript::CloseFreeCashPopup);
}

void CashStoreScript::update() {
    showCoins(TotalCoinsText);
}

void CashStoreScript::reflect(engine::ClassBuilder<CashStoreScript>& c) {
    c.field("TotalCoinsText", &CashStoreScript::TotalCoinsText);
}

} // namespace Vornhollow
