#pragma once
// A touch HUD the player lays out: each control listed keeps its place and size from the scene
// unless a setting of the engine's store moves or resizes it, "hud.layout.NAME" (the control's
// object name) = "DX DY SCALE": canvas units from its place in the scene, and its size times
// SCALE. Followed while the game runs, so the HUD takes a layout the moment it is saved.
//   {"type": "HudLayout", "controls": [{"ref": "joystick", "component": "RectTransform"}, ...]}

#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/reflection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RectTransform;

struct HudPlacement {
    Vector2 offset;
    float scale = 1;

    static std::optional<HudPlacement> parse(std::string_view text); // "DX DY SCALE"
    std::string text() const;
};

class HudLayout : public Behaviour {
    VH_COMPONENT(HudLayout, Behaviour)
public:
    static constexpr std::string_view SettingPrefix = "hud.layout.";
    static constexpr float MinScale = 0.6f, MaxScale = 1.8f;

    std::vector<Ref<RectTransform>> controls;

    // The control's placement as stored (none stored: where the scene put it).
    static HudPlacement stored(const std::string& name);
    static void store(const std::string& name, const HudPlacement& placement);
    static void forget(const std::string& name); // back to where the scene put it
    // A drag or a size keeps a control within this many canvas units of its place in the scene.
    static constexpr float MaxOffset = 2000;
    // Puts every control where its setting says.
    void apply();
    // Where the scene put a control, and its size there.
    Vector2 homePosition(size_t index) const { return homes_[index].position; }
    Vector2 homeSize(size_t index) const { return homes_[index].size; }

    static void reflect(ClassBuilder<HudLayout>& c);

protected:
    void awake() override;
    void onEnable() override { apply(); }
    void update() override;

private:
    struct Home {
        Vector2 position, size;
    };
    std::vector<Home> homes_;
    uint64_t seen_ = 0;
};

} // namespace engine
