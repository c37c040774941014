#pragma once
// The helicopter's two looping sounds. The rotor's pitch and loudness follow the visual rotor
// speed (silent up to 40 percent, full at 100); the engine's follow the engine speed through a
// smoothing of their own, quick to spool up and slow to wind down. The sources are scene data
// on children of the root marked EngineSound and RotorSound; a missing marker silences only
// its sound.

#include "engine/engine.h"
#include "ui/audio/audio_source.h"

namespace Rotavex::HelicopterSimulation {

class EngineController;
class RotorRotator;

class SoundController : public engine::Behaviour {
    VH_COMPONENT(SoundController, engine::Behaviour)
public:
    engine::Ref<engine::AudioSource> engineSound, rotorSound; // found at start
    engine::Ref<RotorRotator> rotorRotator;
    engine::Ref<EngineController> engineController;
    float heardEngineSpeed = 0; // percent, smoothed, for the engine sound

    static void reflect(engine::ClassBuilder<SoundController>& c);

protected:
    void start() override;
    void fixedUpdate() override;
};

} // namespace Rotavex::HelicopterSimulation
