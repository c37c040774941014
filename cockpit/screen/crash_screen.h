#pragma once
// The screen a crash brings up: what happened and the figures at impact, with the two ways on,
// "Reset to pad" and "Reset here in the air" (buttons, and the keys 1 and 2). It hides again
// as soon as the flight goes on.

#include "engine/engine.h"
#include "input/key_code.h"
#include "ui/widgets/text.h"

namespace Rotavex::HelicopterSimulation {
class CrashMonitor;
class HelicopterSetup;
} // namespace Rotavex::HelicopterSimulation

namespace Rotavex::Utilities {

class CrashScreen : public engine::Behaviour {
    VH_COMPONENT(CrashScreen, engine::Behaviour)
public:
    engine::Ref<HelicopterSimulation::HelicopterSetup> hcSetup; // scene, or the first in the scene
    engine::Ref<engine::GameObject> panel;                      // shown while crashed
    engine::Ref<engine::Text> cause, figures;
    engine::KeyCode padKey = engine::KeyCode::Alpha1;
    engine::KeyCode airKey = engine::KeyCode::Alpha2;

    void ResetToPad();
    void ResetInAir();

    static void reflect(engine::ClassBuilder<CrashScreen>& c);

protected:
    void start() override;
    void update() override;

private:
    engine::Ref<HelicopterSimulation::CrashMonitor> monitor_;
    int shownCrash_ = -1; // the crash the texts were written for
};

} // namespace Rotavex::Utilities
