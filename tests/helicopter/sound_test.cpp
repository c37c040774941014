// The rotor and engine sounds follow the rotor and engine speeds.
#include "helicopter/rotor/rotor_rotator.h"
#include "helicopter/setup/object_identifiers.h"
#include "helicopter/sound/sound_controller.h"
#include "helicopter_fixture.h"

namespace helicopter_test {
namespace {

using namespace Rotavex::ObjectIdentifiers;

class SoundTest : public HelicopterTest {
protected:
    // The sources and their markers are in place before the first frame, the one in which the
    // controller starts the sounds. Only after it are the rotator and engine switched off, so
    // their own updates no longer overwrite the speeds a test writes.
    void build(bool engineMarker, bool rotorMarker) {
        GameObject* heli = root();
        engine_ = heli->addComponent<EngineController>();
        rotator_ = heli->addComponent<RotorRotator>();
        sound_ = heli->addComponent<SoundController>();
        engineSource_ = source(heli, "EngineSound", engineMarker ? &EngineSound::staticType() : nullptr);
        rotorSource_ = source(heli, "RotorSound", rotorMarker ? &RotorSound::staticType() : nullptr);
        frames(1);
        rotator_->setEnabled(false); // the tests set the rotor speed
        engine_->setEnabled(false);
    }
    // A null marker leaves the source unmarked. With playOnAwake off, a source that plays was
    // started by the controller, and 0.8 differs from the volumes 0 and 1 expected elsewhere, so
    // an untouched source can be recognised.
    AudioSource* source(GameObject* heli, const char* name, const TypeInfo* marker) {
        GameObject* o = object(name, {}, object("Sounds", {}, heli));
        if (marker) o->addComponent(*marker);
        auto* s = o->addComponent<AudioSource>();
        s->clip = name;
        s->playOnAwake = false;
        s->setVolume(0.8f);
        return s;
    }
    EngineController* engine_ = nullptr;
    RotorRotator* rotator_ = nullptr;
    SoundController* sound_ = nullptr;
    AudioSource *engineSource_ = nullptr, *rotorSource_ = nullptr;
};

TEST_F(SoundTest, BothSoundsStartSilentAndTheRotorsFollowsTheVisualRotorSpeed) {
    build(true, true);
    EXPECT_TRUE(rotorSource_->isPlaying());
    EXPECT_TRUE(engineSource_->isPlaying());
    // Pitch is the rotor speed over 100. The volumes fit (speed - 40) / 60 held between 0 and 1:
    // 70 gives 30 / 60 = 0.5, while 20 would be negative and stays at 0.
    const struct {
        float rotor, pitch, volume;
    } cases[] = {{100, 1, 1}, {70, 0.7f, 0.5f}, {40, 0.4f, 0}, {20, 0.2f, 0}, {130, 1.3f, 1}};
    for (const auto& c : cases) {
        rotator_->actualRotorSpeed = c.rotor;
        frames(1);
        EXPECT_NEAR(rotorSource_->pitch(), c.pitch, 1e-5f) << c.rotor;
        EXPECT_NEAR(rotorSource_->volume(), c.volume, 1e-5f) << c.rotor; // the source stops at 1
    }
}

// The heard speed is set by hand before each frame, so each check measures one easing step from a
// known start: up from 0 to 2, then down from 100 to 99.6.
TEST_F(SoundTest, TheEngineIsHeardSpoolingUpQuicklyAndWindingDownSlowly) {
    build(true, true);
    sound_->heardEngineSpeed = 0;
    engine_->actualEngineSpeed = 100;
    frames(1);
    EXPECT_NEAR(sound_->heardEngineSpeed, 100 * Step, 1e-4f); // at dt per step
    sound_->heardEngineSpeed = 100;
    engine_->actualEngineSpeed = 0.05f; // below 0.1 counts as stopped
    frames(1);
    EXPECT_NEAR(sound_->heardEngineSpeed, 100 - 100 * Step * 0.2f, 1e-4f); // at a fifth of that
    // Pitch runs from 0.5 at standstill to 1 at full speed, while volume falls all the way to 0.
    EXPECT_NEAR(engineSource_->pitch(), sound_->heardEngineSpeed / 100 * 0.5f + 0.5f, 1e-5f);
    EXPECT_NEAR(engineSource_->volume(), sound_->heardEngineSpeed / 100, 1e-5f);
}

// Both speeds are at 100, so the marked rotor source reaches full volume while the unmarked one
// keeps the 0.8 it was built with.
TEST_F(SoundTest, AMissingMarkerSilencesOnlyItsSound) {
    build(false, true);
    rotator_->actualRotorSpeed = 100;
    engine_->actualEngineSpeed = 100;
    frames(5);
    EXPECT_FALSE(sound_->engineSound);
    EXPECT_FALSE(engineSource_->isPlaying());
    EXPECT_FLOAT_EQ(engineSource_->volume(), 0.8f); // never touched
    EXPECT_FLOAT_EQ(rotorSource_->volume(), 1);
}

} // namespace
} // namespace helicopter_test
