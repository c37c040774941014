#pragma once
// The pilot's side of the flight controls, from the devices to the four input axes that
// FlightControlsPositionController reads. One physics step, in this order (the only place it
// is written down):
//
//   1. devices → pilot commands (PilotInput): the key axes ramp, trim and the lever; the
//      stick axes through the dead zone and expo;
//   2. the pilot takes the controls with the first thing moved; if the autopilot is flying, it
//      lets go (mode Off);
//   3. the source: the autopilot while its mode is not Off (it is a controller of its own and
//      passes round the assists), else the pilot through the stability assists
//      (StabilityAssist, at `assistLevel`); until the pilot has taken the controls, and while
//      the flight has ended in a crash, nothing: the axes stay as a script, a controls table or
//      the last source left them;
//   4. the source's controls → the four control axes.
//
// Then the helicopter's own components: the control positions ease toward the axes each frame
// and the flight model reads them each step (the order among those is not relied upon).
//
// Settings (the engine's settings store, read at start and by reloadSettings, and a value that
// changes in the store while the helicopter flies is taken in the next frame; missing ones are
// written with their defaults):
//   "helicopter.assists"        "off", "basic" or "full" (default "full"); the assist key
//                               steps through them and writes it back
//   "helicopter.stickDeadZone"  0..0.5, stick travel read as 0 (default 0.05)
//   "helicopter.stickExpo"      0..1, 0 linear, 1 cubic (default 0.3)

#include "engine/engine.h"
#include "helicopter/pilot/pilot_input.h"
#include "helicopter/pilot/stability_assist.h"
#include "input/key_code.h"

namespace Rotavex::HelicopterSimulation {

class CrashMonitor;
class FlightAutopilot;
class FlightControlsPositionController;

class PilotControls : public engine::Behaviour {
    VH_COMPONENT(PilotControls, engine::Behaviour)
public:
    static std::vector<std::string> levelNames() { return {"Off", "Basic", "Full"}; }

    AssistLevel assistLevel = AssistLevel::Full;
    // The device axes: keys (-1, 0, +1 from a pair) and sticks or the mouse (-1..1).
    std::string collectiveKeysAxis = "Pilot Collective Keys", collectiveStickAxis = "Pilot Collective";
    std::string cyclicXKeysAxis = "Pilot Cyclic X Keys", cyclicXStickAxis = "Pilot Cyclic X";
    std::string cyclicYKeysAxis = "Pilot Cyclic Y Keys", cyclicYStickAxis = "Pilot Cyclic Y";
    std::string pedalsKeysAxis = "Pilot Pedals Keys", pedalsStickAxis = "Pilot Pedals";
    std::string trimXAxis = "Pilot Trim X", trimYAxis = "Pilot Trim Y", trimPedalsAxis = "Pilot Trim Pedals";
    engine::KeyCode trimToCurrentKey = engine::KeyCode::T;
    engine::KeyCode assistKey = engine::KeyCode::F;
    float keyRampTime = 0.3f;                      // s
    float leverRate = 0.5f;                        // collective travel a second
    float trimRate = 0.2f;                         // trim travel a second
    float stickDeadZone = 0.05f, stickExpo = 0.3f; // from the settings
    int terrainLayers = 1;                         // layer mask of the ground under the helicopter

    // State, readable by scripts and the screen.
    bool inCommand = false; // the pilot has taken the controls
    ControlSet command;     // what the pilot asks (lever; cyclic and pedals about their trim)
    ControlSet output;      // what the last step wrote to the axes
    float trimX = 0, trimY = 0, trimPedals = 0;
    float heightAboveGround = 0; // ft, from the root straight down (looked at with full assists)
    // The assists' holds (StabilityAssist), as the last step left them.
    bool headingHold = false, heightHold = false, hoverHold = false, radioHeight = false;
    bool onGround = false; // standing on the skids (looked at with full assists)
    float heldHeading = 0; // degrees
    float heldHeight = 0;  // ft, above the ground with radioHeight, else above the sea
    engine::Vector3 hoverPoint;

    // The next level (Off → Basic → Full → Off), kept in the settings.
    void cycleAssists();
    void setAssists(AssistLevel level);
    void reloadSettings();
    // Hands off and at rest, the lever at `collective`, the pilot in command: for a reset of
    // the flight.
    void resetControls(float collective);

    static const char* levelName(AssistLevel level);
    static void reflect(engine::ClassBuilder<PilotControls>& c);

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    PilotDevices readDevices() const;
    AssistSense senseFlight(float dt);
    void followSettings(bool all);
    float slopeAhead(engine::Vector3 position, engine::Vector3 velocity, float ground);
    void showHolds();

    engine::Ref<engine::Rigidbody> rb_;
    engine::Ref<FlightAutopilot> autopilot_;
    engine::Ref<FlightControlsPositionController> reader_;
    engine::Ref<CrashMonitor> crash_;
    PilotInput input_;
    StabilityAssist assist_;
    AssistLevel assisted_ = AssistLevel::Full; // the level the assists last ran at
    float lastGround_ = 0, groundRise_ = 0;    // m and m/s, the ground below, smoothed
    bool groundSeen_ = false;
    float slopeAhead_ = 0; // the steepest rise of the ground ahead, over its distance
    int aheadAge_ = 0;
    bool trimPending_ = false;     // trim to current, pressed since the last step
    uint64_t settingsVersion_ = 0; // the store's version when it was last read
    std::string readAssists_;      // and what was read then
    float readDeadZone_ = -1, readExpo_ = -1;
};

} // namespace Rotavex::HelicopterSimulation
