/*
 * Shows the crash panel while the helicopter's CrashMonitor reports a crash and offers the two
 * ways to fly again. Each frame reads the monitor: the panel is hidden when there is no crash,
 * filled in once for a new one, and the reset keys are read after that. The resets themselves are
 * left to the monitor.
 */
#include "cockpit/screen/crash_screen.h"

#include "cockpit/screen/display_zoom.h"
#include "helicopter/crash/crash_monitor.h"
#include "helicopter/setup/helicopter_setup.h"
#include "input/input.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace Rotavex::Utilities {

using HelicopterSimulation::CrashMonitor;

void CrashScreen::start() {
    if (!hcSetup)
        if (engine::World* world = engine::World::current())
            hcSetup = world->findFirst<HelicopterSimulation::HelicopterSetup>();
    if (hcSetup) monitor_ = hcSetup->getComponent<CrashMonitor>();
    if (engine::GameObject* p = panel.get()) p->setActive(false);
}

// Also registered by name in reflect, as ResetInAir is, so it can be called without the key;
// without a monitor it does nothing.
void CrashScreen::ResetToPad() {
    if (CrashMonitor* m = monitor_.get()) m->ResetToPad();
}

void CrashScreen::ResetInAir() {
    if (CrashMonitor* m = monitor_.get()) m->ResetInAir();
}

void CrashScreen::update() {
    const CrashMonitor* m = monitor_.get();
    engine::GameObject* p = panel.get();
    if (!m || !p) return;
    // Leaving here also means the reset keys work only during a crash.
    if (!m->crashed) {
        if (p->activeSelf()) p->setActive(false);
        return;
    }
    // The crash count tells one crash from the next, so the texts are written once per crash and a
    // second crash refreshes them even if the panel never closed.
    if (shownCrash_ != m->crashes) {
        shownCrash_ = m->crashes;
        std::string what = m->cause;
        // toupper is undefined for negative values other than EOF, hence the cast through unsigned
        // char; the empty check guards what[0].
        if (!what.empty()) what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
        if (engine::Text* t = cause.get()) t->text = what;
        char text[200];
        auto whole = [](float v) { return static_cast<int>(std::lround(v)); }; // no "-0"
        std::snprintf(text, sizeof text,
                      "At impact: sinking %d ft/min, %d kt over the ground, bank %d\u00b0, pitch %d\u00b0",
                      whole(m->impactSinkRate), whole(m->impactGroundSpeed), whole(m->impactBank),
                      whole(m->impactPitch));
        if (engine::Text* t = figures.get()) t->text = text;
        p->setActive(true);
        MFD::DisplayZoom::shrinkAll(); // nothing over the news
    }
    // If both keys go down in the same frame, the pad wins.
    if (engine::Input::GetKeyDown(padKey))
        ResetToPad();
    else if (engine::Input::GetKeyDown(airKey))
        ResetInAir();
}

void CrashScreen::reflect(engine::ClassBuilder<CrashScreen>& c) {
    using Self = CrashScreen;
    // The two keys are enum fields, so they are registered together with the table of key names.
    c.field("hcSetup", &Self::hcSetup)
        .field("panel", &Self::panel)
        .field("cause", &Self::cause)
        .field("figures", &Self::figures)
        .enumField("padKey", &Self::padKey, engine::keyCodeNames())
        .enumField("airKey", &Self::airKey, engine::keyCodeNames());
    c.method("ResetToPad", &Self::ResetToPad).method("ResetInAir", &Self::ResetInAir);
}

} // namespace Rotavex::Utilities
