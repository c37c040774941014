/*
 * Acts on the running game by object path. Each query or tap looks its path up again when called,
 * so no object pointer is kept from one frame to the next. A tap clicks at once and runs no frame
 * itself; time moves only in the waits, which all go through waitUntil and its calls to frame().
 */
#include "app/player_hands.h"

#include "ads/ad_simulator.h"
#include "engine/world/world.h"
#include "runner/script_values.h"
#include "ui/layout/hit_test.h"
#include "ui/widgets/button.h"
#include "ui/widgets/text.h"

#include <cstring>

namespace vornhollow::app {

engine::GameObject* PlayerHands::object(const std::string& path) const {
    return engine::runner::objectAt(path);
}

bool PlayerHands::shows(const std::string& path) const {
    const engine::GameObject* o = object(path);
    return o && o->activeInHierarchy();
}

std::string PlayerHands::text(const std::string& path) const {
    const engine::GameObject* o = object(path);
    const engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string();
}

void PlayerHands::tap(const std::string& path) {
    engine::GameObject* o = object(path);
    engine::Button* button = o ? o->getComponent<engine::Button>() : nullptr;
    if (!button) throw CampaignStop("no button at " + path);
    if (!o->activeInHierarchy()) throw CampaignStop("cannot tap " + path + ": it is not shown");
    if (const auto centre = engine::widgetCentre(*o)) {
        engine::GameObject* top = engine::topmostWidgetAt(*centre);
        // A label or icon inside the button may be topmost and still passes as the button. When no
        // widget is found at the centre, nothing counts as covering it.
        if (top && top != o && !top->isChildOf(o))
            throw CampaignStop("cannot tap " + path + ": it is covered by " + top->path());
    }
    button->click();
}

void PlayerHands::frame() {
    // An advertisement on screen is closed at once, as a player closes it.
    if (std::strlen(ads::AdSimulator::showing()) > 0) ads::AdSimulator::Close();
    world_.runFrame();
}

bool PlayerHands::waitUntil(const std::function<bool()>& done, float seconds) {
    const float until = engine::Time::unscaledTime() + seconds;
    // The condition is tested before the deadline, so one met by the last frame still counts, and
    // a limit of 0 seconds still gives one check.
    while (!done()) {
        if (engine::Time::unscaledTime() >= until) return false;
        frame();
    }
    return true;
}

void PlayerHands::waitFor(const std::function<bool()>& done, float seconds, const std::string& what) {
    if (!waitUntil(done, seconds))
        throw CampaignStop(what + " did not come within " + std::to_string(int(seconds)) + " s");
}

void PlayerHands::wait(float seconds) {
    // The condition never holds, so only the deadline ends the loop.
    waitUntil([] { return false; }, seconds);
}

} // namespace vornhollow::app
