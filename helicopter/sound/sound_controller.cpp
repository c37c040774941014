/*
 * Drives the pitch and volume of the rotor and engine sounds from the simulated speeds. At start
 * both sources are looked up through their markers and set playing at zero volume; from then on
 * each physics step only adjusts them. The rotor sound uses a speed that is already smoothed,
 * while the engine sound keeps its own smoothed value in heardEngineSpeed.
 */
#include "helicopter/sound/sound_controller.h"

#include "helicopter/engine/engine_controller.h"
#include "helicopter/rotor/rotor_rotator.h"
#include "helicopter/setup/object_identifiers.h"

#include <algorithm>

namespace Rotavex::HelicopterSimulation {

namespace {
// The marker and the audio source must sit on the same object; a marker without a source gives
// null, like no marker at all.
template <class Marker> engine::AudioSource* sourceMarked(const engine::GameObject& root) {
    const Marker* marker = root.getComponentInChildren<Marker>();
    return marker ? marker->gameObject()->template getComponent<engine::AudioSource>() : nullptr;
}

// The volume is zeroed before Play so that nothing is heard until a physics step sets the level.
void startSilent(engine::AudioSource* source) {
    if (!source) return;
    source->setVolume(0);
    source->Play();
}
} // namespace

void SoundController::start() {
    engineSound = sourceMarked<ObjectIdentifiers::EngineSound>(*gameObject());
    rotorSound = sourceMarked<ObjectIdentifiers::RotorSound>(*gameObject());
    rotorRotator = getComponent<RotorRotator>();
    engineController = getComponent<EngineController>();
    startSilent(rotorSound.get());
    startSilent(engineSound.get());
}

void SoundController::fixedUpdate() {
    if (engine::AudioSource* rotor = rotorSound.get()) {
        const RotorRotator* rotator = rotorRotator.get();
        const float a = (rotator ? rotator->actualRotorSpeed : 0.0f) / 100;
        rotor->setPitch(a);
        // The factor stretches the 0.6 above the threshold to full volume: a = 0.7 gives 0.3 ×
        // 1.667 = 0.5.
        rotor->setVolume(std::max(0.0f, a - 0.4f) * 1.6666666f);
    }
    if (engine::AudioSource* sound = engineSound.get()) {
        const float dt = engine::Time::deltaTime();
        const EngineController* engine = engineController.get();
        const float N = engine ? engine->actualEngineSpeed : 0.0f;
        // Engine speeds under 0.1 percent count as stopped, so the sound fades towards full
        // silence.
        const float target = N < 0.1f ? 0.0f : N;
        heardEngineSpeed =
            engine::Mathf::Lerp(heardEngineSpeed, target, N > heardEngineSpeed ? dt : dt * 0.2f);
        // Pitch runs from 0.5 at standstill to 1 at 100 percent, so a slowing engine drops in tone
        // while its volume fades to 0.
        sound->setPitch(heardEngineSpeed / 100 * 0.5f + 0.5f);
        sound->setVolume(heardEngineSpeed / 100);
    }
}

void SoundController::reflect(engine::ClassBuilder<SoundController>& c) {
    c.field("engineSound", &SoundController::engineSound)
        .field("rotorSound", &SoundController::rotorSound)
        .field("rotorRotator", &SoundController::rotorRotator)
        .field("engineController", &SoundController::engineController)
        .field("heardEngineSpeed", &SoundController::heardEngineSpeed);
}

} // namespace Rotavex::HelicopterSimulation
