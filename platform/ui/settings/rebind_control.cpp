/*
 * Runs a settings row that shows one slot of a control binding and lets the player replace it.
 * Listen() opens the prompt; update() waits for a control, writes it into the stored binding and
 * ends through Cancel(). Rows with the same setting share one binding text in SettingsStore, and a
 * control may clash with another setting's, so after a change showAll() refreshes the rows and
 * their warnings.
 */
#include "ui/settings/rebind_control.h"

#include "engine/core/settings_store.h"
#include "engine/object/game_object.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "input/binding_text.h"
#include "input/input.h"
#include "ui/widgets/text.h"

#include <algorithm>

namespace engine {

namespace {
BindingSlot slotOf(const RebindControl& r) {
    return {r.slot, r.pad, r.side == "-" ? '-' : r.side == "+" ? '+' : char(0)};
}

// The controls a binding names are written as the devices name them; a player reads them so.
std::string shown(const std::string& control) {
    return control.empty() ? "—" : control;
}
} // namespace

std::string RebindControl::text() const {
    return SettingsStore::GetString(setting, defaultValue);
}

std::string RebindControl::control() const {
    return controlInSlot(text(), slotOf(*this));
}

// Stays true through the frame in which listening ended, so a caller can still tell that this
// frame's press belonged to a row.
bool RebindControl::anyListening() {
    bool any = false;
    if (World* world = World::current())
        world->forEach<RebindControl>(
            [&](RebindControl& r) { any = any || r.listening_ || r.endedAt_ == Time::frameCount(); });
    return any;
}

void RebindControl::Listen() {
    if (World* world = World::current()) // one at a time
        world->forEach<RebindControl>([](RebindControl& r) { r.Cancel(); });
    // Set after the loop, whose Cancel() calls reach this row too and would clear it.
    listening_ = true;
    listenedFrom_ = Time::frameCount();
    if (GameObject* p = prompt.get()) p->setActive(true);
    if (Text* t = promptText.get())
        t->text = action + (pad ? ": PRESS A CONTROLLER BUTTON" : ": PRESS A KEY OR A MOUSE BUTTON");
    show();
}

void RebindControl::Cancel() {
    // A row that was not listening must not stamp endedAt_, or anyListening() would report true
    // for this frame.
    if (!listening_) return;
    listening_ = false;
    endedAt_ = Time::frameCount();
    if (GameObject* p = prompt.get()) p->setActive(false);
    show();
}

void RebindControl::onEnable() {
    showAll();
}

void RebindControl::onDisable() {
    Cancel();
}

void RebindControl::update() {
    // The frame that called Listen() is skipped, so the press that opened the prompt is not bound.
    if (!listening_ || Time::frameCount() == listenedFrom_) return;
    const std::string& pressed = Input::pressedControl();
    if (pressed.empty()) return;
    // A tap whose press and release came together (before the frame) chose this control: its
    // press is no key for it.
    if (Time::frameCount() == listenedFrom_ + 1 && Input::GetPointerDown()) return;
    // Tested before the pad check, so Escape also ends a wait for a controller button.
    if (pressed == "Escape") { // the back key: nothing is bound
        Cancel();
        return;
    }
    if (isPadControl(pressed) != pad) return; // a key for the controller's slot, or the reverse
    // The stored binding is read afresh here, so a change another row made to the same setting is
    // built upon, not overwritten.
    SettingsStore::SetString(setting, withControlInSlot(text(), slotOf(*this), pressed));
    SettingsStore::Save();
    // Listening has to end before the rows are shown: show() would otherwise write PRESS A KEY in
    // place of the new control.
    Cancel();
    showAll();
}

void RebindControl::show() {
    if (Text* t = valueText.get()) t->text = listening_ ? "PRESS A KEY" : shown(control());
}

void RebindControl::showAll() {
    World* world = World::current();
    if (!world) return;
    std::vector<RebindControl*> all = world->findAll<RebindControl>();
    for (RebindControl* r : all) {
        r->show();
        Text* warning = r->warningText.get();
        if (!warning) continue;
        // The row's whole binding against every other shown binding.
        const std::vector<std::string> mine = bindingControls(r->text());
        std::string also;
        for (RebindControl* other : all) {
            if (other->setting == r->setting || also.find(other->action) != std::string::npos) continue;
            const std::vector<std::string> theirs = bindingControls(other->text());
            const bool shared = std::any_of(mine.begin(), mine.end(), [&](const std::string& name) {
                return std::find(theirs.begin(), theirs.end(), name) != theirs.end();
            });
            if (shared) also += (also.empty() ? "ALSO " : ", ") + other->action;
        }
        // Written even when empty, which clears a warning whose clash is gone.
        warning->text = also;
    }
}

void RebindControl::reflect(ClassBuilder<RebindControl>& c) {
    c.field("setting", &RebindControl::setting)
        .field("slot", &RebindControl::slot)
        .field("pad", &RebindControl::pad)
        .field("side", &RebindControl::side)
        .field("action", &RebindControl::action)
        .field("defaultValue", &RebindControl::defaultValue)
        .field("valueText", &RebindControl::valueText)
        .field("warningText", &RebindControl::warningText)
        .field("prompt", &RebindControl::prompt)
        .field("promptText", &RebindControl::promptText)
        .method("Listen", &RebindControl::Listen)
        .method("Cancel", &RebindControl::Cancel);
}

} // namespace engine
