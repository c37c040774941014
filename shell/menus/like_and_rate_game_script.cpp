/*
 * Counts activations of the question screen and decides from that count when the like popup opens.
 * A yes there is stored and leads straight to the rate popup, where yes opens the store page and
 * no withdraws both answers.
 */
#include "shell/menus/like_and_rate_game_script.h"

#include "shell/deployment/deployment_config.h"
#include "shell/scene_objects.h"
#include "storage/data_centre.h"

namespace Vornhollow {

void LikeAndRateGameScript::onEnable() {
    const int shown = ++DataCentre::LIKEGAMECOUNTER;
    // Tested before the reset below: with LIKEGAME true, showing 15 opens nothing and then clears
    // the answers, 16 and 17 match neither test, and 18 asks again.
    if (!DataCentre::LIKEGAME && (shown == 1 || shown % 3 == 0)) setActive(likePopup, true);
    if (shown % 5 == 0) {
        DataCentre::LIKEGAME = false;
        DataCentre::RATEGAME = false;
    }
    // Saved at every showing: the screens Load whenever they open, which would otherwise undo
    // the raised count before it was ever stored, and the question would come back every visit.
    DataCentre::Save();
}

void LikeAndRateGameScript::LikeYesButton() {
    DataCentre::LIKEGAME = true;
    DataCentre::Save();
    setActive(likePopup, false);
    setActive(ratePopup, true);
}

// Stores nothing, so the next showing divisible by 3 asks again.
void LikeAndRateGameScript::LikeNoButton() {
    setActive(likePopup, false);
}

void LikeAndRateGameScript::RateYesButton() {
    DataCentre::RATEGAME = true;
    DataCentre::Save();
    setActive(ratePopup, false);
    openDeploymentPage(DeploymentKeys::RateQuestionStorePage);
}

// Clears LIKEGAME as well, because that flag alone holds back the like popup in onEnable.
void LikeAndRateGameScript::RateNoButton() {
    DataCentre::RATEGAME = false;
    DataCentre::LIKEGAME = false;
    setActive(ratePopup, false);
    DataCentre::Save();
}

void LikeAndRateGameScript::reflect(engine::ClassBuilder<LikeAndRateGameScript>& c) {
    c.field("likePopup", &LikeAndRateGameScript::likePopup)
        .field("ratePopup", &LikeAndRateGameScript::ratePopup)
        .method("LikeYesButton", &LikeAndRateGameScript::LikeYesButton)
        .method("LikeNoButton", &LikeAndRateGameScript::LikeNoButton)
        .method("RateYesButton", &LikeAndRateGameScript::RateYesButton)
        .method("RateNoButton", &LikeAndRateGameScript::RateNoButton);
}

} // namespace Vornhollow
