#pragma once
// The pilot's help on the screen: a legend of the controls, shown and hidden by a key (H), and a
// status line always shown with the assist level and what the assists hold (or the autopilot's
// mode while it flies). The legend follows
// the assist level (with full assists W climbs rather than raising a lever). Whether the legend
// is up is the setting "helicopter.help" (1 shown, the default; 0 hidden), kept as it is toggled
// and followed when a settings screen changes it.

#include "engine/engine.h"
#include "input/key_code.h"
#include "ui/widgets/text.h"

#include <cstdint>
#include <string>

namespace Rotavex::HelicopterSimulation {
class FlightAutopilot;
class HelicopterSetup;
class PilotControls;
} // namespace Rotavex::HelicopterSimulation

namespace Rotavex::Utilities {

class HelpLegend : public engine::Behaviour {
    VH_COMPONENT(HelpLegend, engine::Behaviour)
public:
    engine::Ref<HelicopterSimulation::HelicopterSetup> hcSetup; // scene, or the first in the scene
    engine::Ref<engine::GameObject> legend;                     // the panel the key shows and hides
    engine::Ref<engine::Text> keys, meanings;                   // its two columns, row by row
    engine::Ref<engine::Text> status;                           // the line always shown
    engine::KeyCode toggleKey = engine::KeyCode::H;
    bool shown = true; // the legend is up (set it to show or hide it without the key or the setting)

    void Toggle();

    static void reflect(engine::ClassBuilder<HelpLegend>& c);

protected:
    void start() override;
    void update() override;

private:
    void show(bool on);
    void fill();

    engine::Ref<HelicopterSimulation::PilotControls> pilot_;
    engine::Ref<HelicopterSimulation::FlightAutopilot> autopilot_;
    // What the status line was written from.
    struct StatusOf {
        int level = -1, autopilot = 0, height = -1; // the height held, in whole feet; -1 none
        bool radio = false, hover = false, heading = false, standing = false, shown = false;
        bool operator==(const StatusOf&) const = default;
    };
    int level_ = -1;               // the assist level the legend was written for
    int readHelp_ = 1;             // the setting as last read
    uint64_t settingsVersion_ = 0; // the store's version then
    StatusOf statusOf_;
};

} // namespace Rotavex::Utilities
