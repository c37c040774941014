/*
 * Supplies the drawing cycle and helicopter binding that display elements build on. start gets the
 * widget and switches the camera off; after that each render call updates the widgets and takes
 * one picture.
 */
#include "cockpit/framework/base_mfd_renderer.h"

namespace Rotavex::MFD {

void BaseMfdRenderer::render() {
    // Comes before the camera so that the picture shows current values, and runs even when there
    // is no camera.
    updateRender();
    engine::Camera* camera = cam.get();
    if (!camera) return;
    camera->setEnabled(true);
    camera->Render();
    camera->setEnabled(false);
}

void BaseMfdRenderer::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    hcSetup = engine::Ref<HelicopterSimulation::HelicopterSetup>(iHcSetup);
}

void BaseMfdRenderer::start() {
    // Fetched before initialize, so an override of that can already use rectT.
    rectT = engine::Ref<engine::RectTransform>(getComponent<engine::RectTransform>());
    if (engine::Camera* camera = cam.get()) camera->setEnabled(false);
    initialize();
}

void BaseMfdRenderer::reflect(engine::ClassBuilder<BaseMfdRenderer>& c) {
    c.field("cam", &BaseMfdRenderer::cam);
    c.field("rectT", &BaseMfdRenderer::rectT);
    c.field("hcSetup", &BaseMfdRenderer::hcSetup);
    c.method("render", &BaseMfdRenderer::render);
    c.method("updateRender", &BaseMfdRenderer::updateRender);
    c.method("initialize", &BaseMfdRenderer::initialize);
    c.method("setHcSetup", &BaseMfdRenderer::setHcSetup);
}

} // namespace Rotavex::MFD
