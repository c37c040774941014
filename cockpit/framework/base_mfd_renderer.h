#pragma once
// The base of every cockpit display element: a widget in a canvas and the camera that draws that
// canvas into the element's display surface. The cameras stay off; the MfdRendererController
// above the elements calls render() on them in turn, which brings the widgets up to date and has
// the camera draw one picture.

#include "engine/engine.h"
#include "helicopter/setup/helicopter_setup.h"
#include "render/camera.h"
#include "ui/layout/rect_transform.h"

namespace Rotavex::MFD {

class BaseMfdRenderer : public engine::Behaviour {
    VH_COMPONENT(BaseMfdRenderer, engine::Behaviour)
public:
    engine::Ref<engine::RectTransform> rectT;                   // its own widget, fetched at start
    engine::Ref<HelicopterSimulation::HelicopterSetup> hcSetup; // set by the base setHcSetup only
    engine::Ref<engine::Camera> cam;                            // draws this element's canvas

    // In slot order.
    // updateRender(), then the camera on, one picture, the camera off again.
    virtual void render();
    // Brings the widgets up to date from the helicopter; each element overrides it.
    virtual void updateRender() {}
    // Called at start; no element needs it.
    virtual void initialize() {}
    // Binds the element to a helicopter; elements override it to fetch the components they show.
    virtual void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup);

    static void reflect(engine::ClassBuilder<BaseMfdRenderer>& c);

protected:
    void start() override;
};

} // namespace Rotavex::MFD
