/*
 * Keeps two sets of text in step with the flight: the legend's columns, which depend on the assist
 * level alone, and the status line, which depends on a snapshot of pilot and autopilot. start
 * finds those components and reads the stored setting. Each update then takes in a changed
 * setting, the key and a directly set shown, in that order, before fill rewrites whichever text is
 * out of date. level_ and statusOf_ remember what was last written, readHelp_ and settingsVersion_
 * what was last read from the store.
 */
#include "cockpit/screen/help_legend.h"

#include "engine/core/settings_store.h"
#include "helicopter/autopilot/flight_autopilot.h"
#include "helicopter/pilot/pilot_controls.h"
#include "helicopter/setup/helicopter_setup.h"
#include "input/input.h"

#include <cctype>
#include <cmath>

namespace Rotavex::Utilities {

using HelicopterSimulation::AssistLevel;
using HelicopterSimulation::PilotControls;

namespace {
constexpr const char* HelpSetting = "helicopter.help";

// The legend's rows: the keys, and what they do at each assist level.
struct Row {
    const char* keys;
    const char* off; // assists off or basic
    const char* full;
};
// Both columns are built from this table, one line for each row, so they stay level only while no
// entry holds a line break.
constexpr Row Rows[] = {
    {"W  S", "collective up, down (it stays put)", "climb, descend (let go: hold height)"},
    {"\u2191  \u2193", "nose down, up", "fly forward, back (let go: hover)"},
    {"\u2190  \u2192", "roll left, right", "fly left, right"},
    {"A  D", "turn left, right", "turn left, right (let go: hold heading)"},
    {"I K  J L", "trim the cyclic", "trim: the speed held hands off"},
    {"U  O", "trim the pedals", "trim the pedals"},
    {"T", "trim to what is held", "trim to what is held"},
    {"F", "assists: off, basic, full", "assists: off, basic, full"},
    {"C", "next camera", "next camera"},
    {"+  \u2212", "display range", "display range"},
    {"click", "a display: larger, and back", "a display: larger, and back"},
};
} // namespace

void HelpLegend::start() {
    if (!hcSetup)
        if (engine::World* world = engine::World::current())
            hcSetup = world->findFirst<HelicopterSimulation::HelicopterSetup>();
    if (hcSetup) {
        pilot_ = hcSetup->getComponent<PilotControls>();
        autopilot_ = hcSetup->getComponent<HelicopterSimulation::FlightAutopilot>();
    }
    // A missing setting is stored as shown before the version is taken below, so this write is not
    // met as a change in the first update.
    if (!engine::SettingsStore::HasKey(HelpSetting)) engine::SettingsStore::SetInt(HelpSetting, 1);
    readHelp_ = engine::SettingsStore::GetInt(HelpSetting, 1);
    settingsVersion_ = engine::SettingsStore::version();
    show(readHelp_ != 0);
    fill();
}

void HelpLegend::show(bool on) {
    shown = on;
    if (engine::GameObject* panel = legend.get()) panel->setActive(on);
}

void HelpLegend::Toggle() {
    show(!shown);
    // Remembered along with the write: if that moves the store's version, update reads back the
    // same value and leaves the legend alone.
    readHelp_ = shown ? 1 : 0;
    engine::SettingsStore::SetInt(HelpSetting, readHelp_);
}

void HelpLegend::fill() {
    const PilotControls* pilot = pilot_.get();
    const AssistLevel level = pilot ? pilot->assistLevel : AssistLevel::Off;
    // The columns are rebuilt only when the level changes. Without a pilot they are written for
    // assists off.
    if (static_cast<int>(level) != level_) {
        level_ = static_cast<int>(level);
        std::string k, m;
        for (const Row& row : Rows) {
            k += std::string(row.keys) + "\n";
            m += std::string(level == AssistLevel::Full ? row.full : row.off) + "\n";
        }
        if (engine::Text* t = keys.get()) t->text = k;
        if (engine::Text* t = meanings.get()) t->text = m;
    }
    engine::Text* line = status.get();
    // Returns before statusOf_ is touched, so a status text that is assigned later still gets its
    // first line.
    if (!line || !pilot) return;
    // The line is written again only when what it says changes: no text is made in a frame
    // that shows the same.
    using Autopilot = HelicopterSimulation::FlightAutopilot;
    const Autopilot* autopilot = autopilot_.get();
    // The values must stand in the order StatusOf declares them; two swapped bools would still
    // compile. The height is compared in whole feet: a held height drifting from 152.4 to 152.3
    // stays 152 and keeps the text, while 152.6 gives 153 and a new line. shown is part of the
    // snapshot because the help hint at the end depends on it.
    const StatusOf now{static_cast<int>(level),
                       autopilot ? static_cast<int>(autopilot->mode) : 0,
                       pilot->heightHold ? static_cast<int>(std::lround(pilot->heldHeight)) : -1,
                       pilot->radioHeight,
                       pilot->hoverHold,
                       pilot->headingHold,
                       pilot->onGround && level == AssistLevel::Full && pilot->inCommand,
                       shown};
    if (now == statusOf_) return;
    statusOf_ = now;
    std::string text;
    if (now.autopilot != static_cast<int>(Autopilot::Mode::Off)) {
        std::string mode = Autopilot::modeNames()[static_cast<size_t>(now.autopilot)];
        // toupper is undefined for a negative char, hence the step through unsigned char.
        for (char& c : mode) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        text = "AUTOPILOT " + mode + "   a control takes over";
    } else {
        // What the assists hold, in the words of the legend.
        std::string holds;
        // Each part adds its comma only when something stands before it: 150 ft by radio height
        // with hover and heading gives "holding 150 ft above the ground, hover, heading", and
        // heading alone gives "holding heading".
        if (now.height >= 0)
            holds = std::to_string(now.height) + " ft" + (now.radio ? " above the ground" : "");
        if (now.hover) holds += holds.empty() ? "hover" : ", hover";
        if (now.heading) holds += holds.empty() ? "heading" : ", heading";
        if (!holds.empty()) holds = "holding " + holds;
        // Replaces the list instead of adding to it, whatever is being held.
        if (now.standing) holds = "on the ground";
        text = std::string("ASSISTS ") + (level == AssistLevel::Full    ? "FULL"
                                          : level == AssistLevel::Basic ? "BASIC"
                                                                        : "OFF");
        if (!holds.empty()) text += "   " + holds;
    }
    if (!shown) text += "   H: help";
    line->text = std::move(text);
}

void HelpLegend::update() {
    // The setting changed by a settings screen shows or hides the legend in the next frame.
    if (engine::SettingsStore::version() != settingsVersion_) {
        settingsVersion_ = engine::SettingsStore::version();
        // Only a value that differs from the last one read acts, so a version moved by another
        // setting does not undo a shown that a script has set.
        if (const int help = engine::SettingsStore::GetInt(HelpSetting, 1); help != readHelp_) {
            readHelp_ = help;
            show(help != 0);
        }
    }
    if (engine::Input::GetKeyDown(toggleKey)) Toggle();
    // `shown` set by a script or a settings screen shows or hides the legend without the key.
    if (engine::GameObject* panel = legend.get(); panel && panel->activeSelf() != shown)
        panel->setActive(shown);
    // Comes last, so the status line's hint agrees with the legend's state in the same frame.
    fill();
}

void HelpLegend::reflect(engine::ClassBuilder<HelpLegend>& c) {
    using Self = HelpLegend;
    c.field("hcSetup", &Self::hcSetup)
        .field("legend", &Self::legend)
        .field("keys", &Self::keys)
        .field("meanings", &Self::meanings)
        .field("status", &Self::status)
        .enumField("toggleKey", &Self::toggleKey, engine::keyCodeNames())
        .field("shown", &Self::shown);
    c.method("Toggle", &Self::Toggle);
}

} // namespace Rotavex::Utilities
