/*
 * Runs the pilot's controls on two clocks: the frame update picks up changed settings and key
 * presses, and the physics step turns devices into commands, chooses who flies and writes the
 * control axes. The trim key's press is latched between the two. The lever follows the collective
 * while the autopilot or the full assists set it, so that a handover does not make it jump. Ground
 * height, its rise and the slope ahead are measured here for the assists, whose holds are copied
 * back into public fields. start() has to find the sibling components first; without a rigid body
 * the physics step does nothing.
 */
#include "helicopter/pilot/pilot_controls.h"

#include "engine/core/settings_store.h"
#include "helicopter/autopilot/flight_autopilot.h"
#include "helicopter/controls/flight_controls_position_controller.h"
#include "helicopter/crash/crash_monitor.h"
#include "helicopter/pilot/control_axes.h"
#include "helicopter/rotor/rotor_model.h"
#include "input/input.h"

#include <algorithm>
#include <cmath>

namespace Rotavex::HelicopterSimulation {

using engine::Input;
using engine::SettingsStore;
using engine::Vector3;

namespace {
constexpr const char* AssistsSetting = "helicopter.assists";
constexpr const char* DeadZoneSetting = "helicopter.stickDeadZone";
constexpr const char* ExpoSetting = "helicopter.stickExpo";
constexpr float OnGround = 0.3f;       // m: the skids are down below this height of the root
constexpr float GroundRiseTime = 0.5f; // s over which the ground's rise is smoothed
constexpr int AheadEvery = 5;          // steps between looks at the ground ahead

// A float setting kept in range; written with its default when missing.
float setting(const char* key, float fallback, float low, float high) {
    if (!SettingsStore::HasKey(key)) SettingsStore::SetFloat(key, fallback);
    const float v = SettingsStore::GetFloat(key, fallback);
    // std::clamp would let a NaN through and turn an infinity into a limit, so both give the
    // default instead. A finite value is only pulled into range: 0.9 with limits 0 and 0.5 gives
    // 0.5.
    return std::isfinite(v) ? std::clamp(v, low, high) : fallback;
}
} // namespace

const char* PilotControls::levelName(AssistLevel level) {
    switch (level) {
    case AssistLevel::Off:
        return "off";
    case AssistLevel::Basic:
        return "basic";
    case AssistLevel::Full:
        break;
    }
    // Full leaves the switch to here, as would a value outside the enum, so a name is returned on
    // every path.
    return "full";
}

// Each value is compared with what was last read from the store, not with the field in use. If a
// script sets stickExpo to 0.6 while the store holds 0.3, the 0.6 stays until the stored value
// changes; `all` overrides that and takes everything.
void PilotControls::followSettings(bool all) {
    settingsVersion_ = SettingsStore::version();
    if (!SettingsStore::HasKey(AssistsSetting)) SettingsStore::SetString(AssistsSetting, "full");
    // Only what changed in the store is taken, so a script's or a key's level stays until the
    // setting itself moves.
    if (std::string level = SettingsStore::GetString(AssistsSetting, "full"); all || level != readAssists_) {
        if (level == "off")
            assistLevel = AssistLevel::Off;
        else if (level == "basic")
            assistLevel = AssistLevel::Basic;
        else if (level == "full")
            assistLevel = AssistLevel::Full;
        else
            engine::Log::warning("setting \"" + std::string(AssistsSetting) + "\": \"" + level +
                                 "\" is not off, basic or full; the assists stay " + levelName(assistLevel));
        // Remembered even when the word was not recognised, so the warning is not repeated each
        // time some other setting changes.
        readAssists_ = std::move(level);
    }
    // The comparison is made after clamping: a stored change from 0.6 to 0.7 reads as 0.5 both
    // times and counts as no change.
    if (const float v = setting(DeadZoneSetting, 0.05f, 0, 0.5f); all || v != readDeadZone_)
        stickDeadZone = readDeadZone_ = v;
    if (const float v = setting(ExpoSetting, 0.3f, 0, 1); all || v != readExpo_) stickExpo = readExpo_ = v;
    settingsVersion_ = SettingsStore::version(); // what writing the defaults moved
}

void PilotControls::reloadSettings() {
    followSettings(true);
}

// Noting the written name as already read keeps followSettings from treating this write as an
// outside change, which could overwrite a level a script sets in the meantime.
void PilotControls::setAssists(AssistLevel level) {
    assistLevel = level;
    SettingsStore::SetString(AssistsSetting, levelName(level));
    readAssists_ = levelName(level);
}

void PilotControls::cycleAssists() {
    setAssists(assistLevel == AssistLevel::Off     ? AssistLevel::Basic
               : assistLevel == AssistLevel::Basic ? AssistLevel::Full
                                                   : AssistLevel::Off);
}

void PilotControls::start() {
    rb_ = getComponent<engine::Rigidbody>();
    autopilot_ = getComponent<FlightAutopilot>();
    reader_ = getComponent<FlightControlsPositionController>();
    crash_ = getComponent<CrashMonitor>();
    assist_.bind(*gameObject());
    reloadSettings();
    // Set after the settings are read, so the first assisted step does not mistake the starting
    // level for a change.
    assisted_ = assistLevel;
}

void PilotControls::update() {
    // A settings screen's change reaches the next frame.
    if (SettingsStore::version() != settingsVersion_) followSettings(false);
    // Keys that act once a press: read per frame, as a frame may hold several steps or none.
    if (Input::GetKeyDown(assistKey)) cycleAssists();
    // Stays set until a physics step takes it, so a frame without a step does not lose the press;
    // two presses before one step count as one.
    if (Input::GetKeyDown(trimToCurrentKey)) trimPending_ = true;
}

PilotDevices PilotControls::readDevices() const {
    PilotDevices d;
    // The order of the values must match ControlSet: collective, cyclic X, cyclic Y, pedals.
    d.keys = {Input::GetAxis(collectiveKeysAxis), Input::GetAxis(cyclicXKeysAxis),
              Input::GetAxis(cyclicYKeysAxis), Input::GetAxis(pedalsKeysAxis)};
    d.sticks = {Input::GetAxis(collectiveStickAxis), Input::GetAxis(cyclicXStickAxis),
                Input::GetAxis(cyclicYStickAxis), Input::GetAxis(pedalsStickAxis)};
    d.trimX = Input::GetAxis(trimXAxis);
    d.trimY = Input::GetAxis(trimYAxis);
    d.trimPedals = Input::GetAxis(trimPedalsAxis);
    return d;
}

AssistSense PilotControls::senseFlight(float dt) {
    AssistSense s;
    s.position = rb_->position();
    s.velocity = rb_->velocity();
    float ground = 0;
    // Only the full assists need the ground, so the other levels skip the look. It starts a metre
    // above the root, to find ground that is level with it.
    if (assistLevel == AssistLevel::Full &&
        FlightAutopilot::groundHeight(s.position + Vector3::up(), static_cast<uint32_t>(terrainLayers),
                                      ground)) {
        s.heightAboveGround = s.position.y - ground;
        s.overGround = true;
        // How fast the ground below rises, smoothed over about half a second (the height map's
        // facets would otherwise show as steps).
        if (groundSeen_ && dt > 0)
            groundRise_ += ((ground - lastGround_) / dt - groundRise_) * std::min(dt / GroundRiseTime, 1.0f);
        // The rise above is a first-order lag. With a step of 0.02 s and ground 0.1 m higher, the
        // raw rise is 5 m/s, and a smoothed value of 0 moves by 0.02 / 0.5 = 4% of that, to 0.2
        // m/s. Capping the share at 1 stops a long step from overshooting.
        lastGround_ = ground;
        groundSeen_ = true;
        s.groundRise = groundRise_;
        s.slopeAhead = slopeAhead(s.position, s.velocity, ground);
    } else {
        // The next ground found then only sets the reference height, so a jump across the gap is
        // not read as a rise.
        groundSeen_ = false;
        groundRise_ = 0;
    }
    s.onGround = onGround = s.heightAboveGround < OnGround;
    heightAboveGround = s.heightAboveGround * RotorModel::feetPerMetre;
    return s;
}

// The counter makes the first call look and the next four return the kept slope, so the answer can
// be up to four calls old.
float PilotControls::slopeAhead(Vector3 position, Vector3 velocity, float ground) {
    // Looked at every few steps: the ground does not move, and the rays add up.
    if (aheadAge_++ % AheadEvery != 0) return slopeAhead_;
    Vector3 along = FlightLaws::horizontal(velocity);
    // Below 2 m/s the direction of travel says little, so the nose's direction is used. If that
    // points straight up or down it has no horizontal part to normalise, and the slope is 0.
    if (along.magnitude() < 2) along = FlightLaws::horizontal(transform().forward());
    if (along.magnitude() < 0.01f) return slopeAhead_ = 0;
    along = along.normalized();
    // Starting from 0 makes flat or falling ground read as 0, and a distance where no ground is
    // found is passed over. From ground at 10 m, 30 m at distance 100 gives 0.2 and 45 m at 350
    // gives 0.1, so 0.2 is kept.
    slopeAhead_ = 0;
    for (float distance : {40.0f, 100.0f, 200.0f, 350.0f}) {
        float there = 0;
        Vector3 at = position + along * distance;
        at.y += 2000; // from well above whatever rises there
        if (FlightAutopilot::groundHeight(at, static_cast<uint32_t>(terrainLayers), there))
            slopeAhead_ = std::max(slopeAhead_, (there - ground) / distance);
    }
    return slopeAhead_;
}

void PilotControls::fixedUpdate() {
    if (!rb_) return;
    const float dt = engine::Time::deltaTime();
    // 1. Devices → pilot commands. Until the pilot has the controls, the lever rides with the
    // collective, so taking them moves nothing.
    if (!inCommand && reader_) input_.setLever(reader_->collectivePosition);
    PilotDevices devices = readDevices();
    devices.trimToCurrent = trimPending_;
    trimPending_ = false;
    // Runs before the crash check and the choice of source, so ramps and trims keep following the
    // devices whoever flies.
    const bool moved = input_.step(devices, {keyRampTime, leverRate, trimRate, stickDeadZone, stickExpo}, dt);
    command = input_.command();
    trimX = input_.trimX();
    trimY = input_.trimY();
    trimPedals = input_.trimPedals();
    if (crash_ && crash_->crashed) {
        // Once the crash is cleared, the pilot has to move something again or be given command by
        // resetControls.
        inCommand = false;
        assist_.release();
        showHolds();
        return;
    }

    // 2. The pilot takes the controls; the autopilot lets go.
    FlightAutopilot* autopilot = autopilot_.get();
    // Done before the source is chosen, so the pilot's first movement already flies the machine in
    // this step.
    if (moved) {
        inCommand = true;
        if (autopilot && autopilot->mode != FlightAutopilot::Mode::Off) {
            autopilot->mode = FlightAutopilot::Mode::Off;
            assist_.release();
        }
    }

    // 3. The source.
    ControlSet out;
    // inCommand is left as it was, so a pilot who had the controls before gets them back as soon
    // as the autopilot stops. Releasing the assists keeps them from resuming holds taken before it
    // flew.
    if (autopilot && autopilot->step(dt, out)) {
        input_.setLever(out.collective);
        assist_.release();
        showHolds();
    } else if (inCommand) {
        // Compared here rather than where the level is set, so a change by key, setting or script
        // drops the old level's holds alike.
        if (assistLevel != assisted_) {
            assist_.release();
            assisted_ = assistLevel;
        }
        out = assist_.step(assistLevel, input_, senseFlight(dt), dt);
        if (assistLevel == AssistLevel::Full) input_.setLever(out.collective); // for a change of level
    } else {
        return;
    }
    // 4. The control axes.
    writeControlAxes(out, reader_.get());
    output = out;
    showHolds();
}

// The copy goes one way: a script that writes these fields changes no hold. The assists keep the
// held height in metres and the field shows feet.
void PilotControls::showHolds() {
    headingHold = assist_.headingHold;
    heightHold = assist_.heightHold;
    hoverHold = assist_.hoverHold;
    radioHeight = assist_.radioHeight;
    heldHeading = assist_.heldHeading;
    heldHeight = assist_.heldHeight * RotorModel::feetPerMetre;
    hoverPoint = assist_.hoverPoint;
}

// Writes the axes at once instead of waiting for a step. The autopilot's mode and the crash flag
// are not touched: while `crashed` stays set, the next step takes command away again.
void PilotControls::resetControls(float collective) {
    // Whoever asked for the reset flies on from it.
    inCommand = true;
    input_.reset(collective);
    assist_.release();
    command = input_.command();
    trimX = trimY = trimPedals = 0;
    output = {collective, 0, 0, 0};
    writeControlAxes(output, reader_.get());
    showHolds();
}

void PilotControls::reflect(engine::ClassBuilder<PilotControls>& c) {
    using Self = PilotControls;
    c.enumField("assistLevel", &Self::assistLevel, levelNames())
        .field("collectiveKeysAxis", &Self::collectiveKeysAxis)
        .field("collectiveStickAxis", &Self::collectiveStickAxis)
        .field("cyclicXKeysAxis", &Self::cyclicXKeysAxis)
        .field("cyclicXStickAxis", &Self::cyclicXStickAxis)
        .field("cyclicYKeysAxis", &Self::cyclicYKeysAxis)
        .field("cyclicYStickAxis", &Self::cyclicYStickAxis)
        .field("pedalsKeysAxis", &Self::pedalsKeysAxis)
        .field("pedalsStickAxis", &Self::pedalsStickAxis)
        .field("trimXAxis", &Self::trimXAxis)
        .field("trimYAxis", &Self::trimYAxis)
        .field("trimPedalsAxis", &Self::trimPedalsAxis)
        .enumField("trimToCurrentKey", &Self::trimToCurrentKey, engine::keyCodeNames())
        .enumField("assistKey", &Self::assistKey, engine::keyCodeNames())
        .field("keyRampTime", &Self::keyRampTime)
        .field("leverRate", &Self::leverRate)
        .field("trimRate", &Self::trimRate)
        .field("stickDeadZone", &Self::stickDeadZone)
        .field("stickExpo", &Self::stickExpo)
        .field("terrainLayers", &Self::terrainLayers)
        .field("inCommand", &Self::inCommand)
        .field("command", &Self::command)
        .field("output", &Self::output)
        .field("trimX", &Self::trimX)
        .field("trimY", &Self::trimY)
        .field("trimPedals", &Self::trimPedals)
        .field("heightAboveGround", &Self::heightAboveGround)
        .field("headingHold", &Self::headingHold)
        .field("heightHold", &Self::heightHold)
        .field("hoverHold", &Self::hoverHold)
        .field("radioHeight", &Self::radioHeight)
        .field("onGround", &Self::onGround)
        .field("heldHeading", &Self::heldHeading)
        .field("heldHeight", &Self::heldHeight)
        .field("hoverPoint", &Self::hoverPoint);
    // Assigning the assistLevel field changes the level without storing it, while cycleAssists
    // also writes the setting.
    c.method("cycleAssists", &Self::cycleAssists).method("reloadSettings", &Self::reloadSettings);
}

} // namespace Rotavex::HelicopterSimulation
