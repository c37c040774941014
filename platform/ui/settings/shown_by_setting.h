#pragma once
// Shows or hides a widget by an on/off setting of the engine's store, followed while the game
// runs: a frame-rate readout that the settings screen's "SHOW FPS" turns off.
//   {"type": "ShownBySetting", "setting": "hud.showFps", "target": {"ref": "frameRate"}}
// The target is shown while the setting is not 0 (`defaultShown` while the store has none).

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/reflection.h"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;

class ShownBySetting : public Behaviour {
    VH_COMPONENT(ShownBySetting, Behaviour)
public:
    std::string setting;
    Ref<GameObject> target;
    bool defaultShown = true;

    static void reflect(ClassBuilder<ShownBySetting>& c);

protected:
    void onEnable() override;
    void update() override;

private:
    void apply();
    uint64_t seen_ = 0;
};

} // namespace engine
