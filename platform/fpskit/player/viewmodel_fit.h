#pragma once
// The first-person arms and held gun drawn as if through a lens of their own: the same size
// whatever the player's field of view (a wide view would shrink them, a narrow one swell them
// over the HUD), and, on a screen narrower than `wideAspect`, as wide a share of the screen as
// on a 16:9 one, kept at its bottom edge. That is how a touch HUD's canvas meets such a screen
// (scaled by its width, held to its corners), so the gun keeps clear of the buttons there too.
//
//   {"type": "ViewmodelFit", "camera": {"ref": "camera", "component": "Camera"}}
//
// On the object at the eye whose children and skinned models are the arms and the guns (they
// draw with its transform): it sets the object's scale across the view, which is a field of
// view for what the object draws, and lowers it on narrow screens by what keeps things
// `handDepth` ahead at their height above the bottom edge.

#include "engine/engine.h"
#include "render/camera.h"

namespace fpskit {

class ViewmodelFit : public engine::Behaviour {
    VH_COMPONENT(ViewmodelFit, engine::Behaviour)
public:
    engine::Ref<engine::Camera> camera; // the view they are drawn in; none: the main camera
    float fieldOfView = 60;             // vertical degrees, on screens at least wideAspect wide
    float wideAspect = 16.0f / 9.0f;
    float handDepth = 0.45f; // metres ahead of the eye

    static void reflect(engine::ClassBuilder<ViewmodelFit>& c);

protected:
    void start() override;
    void update() override;

private:
    void place();

    engine::Vector3 eye_; // the object's own place, kept from the start
};

} // namespace fpskit
