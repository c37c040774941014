#include "fpskit/player/viewmodel_fit.h"

#include <algorithm>
#include <cmath>

namespace fpskit {

namespace {
float tanHalf(float degrees) {
    return std::tan(std::clamp(degrees, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f);
}
} // namespace

void ViewmodelFit::start() {
    eye_ = transform().localPosition();
    place();
}

void ViewmodelFit::update() {
    place();
}

void ViewmodelFit::place() {
    engine::Camera* c = camera.get();
    if (!c) c = engine::Camera::main();
    if (!c) return;
    const engine::RenderTexture* target = c->targetTexture.get();
    const float width = static_cast<float>(target ? target->width() : engine::Screen::width);
    const float height = static_cast<float>(target ? target->height() : engine::Screen::height);
    const float aspect = height > 0 ? width / height : 0;
    // Narrower than wide, the picture shrinks with the width about the bottom edge's middle:
    // across the view by `narrow`, and down by what brings the bottom edge back, which for a
    // point d ahead is (1 - narrow) times the half height there.
    const float narrow =
        std::isfinite(aspect) && aspect > 0 && aspect < wideAspect ? aspect / wideAspect : 1.0f;
    const float shown = tanHalf(c->fieldOfView), own = tanHalf(fieldOfView);
    const float scale = narrow * shown / own, drop = (1 - narrow) * shown * std::max(handDepth, 0.0f);
    // Across the view: the object turns with the eye, so its own x and y are the view's.
    transform().setLocalScale({scale, scale, 1});
    transform().setLocalPosition(eye_ - engine::Vector3{0, drop, 0});
}

void ViewmodelFit::reflect(engine::ClassBuilder<ViewmodelFit>& c) {
    c.field("camera", &ViewmodelFit::camera)
        .field("fieldOfView", &ViewmodelFit::fieldOfView)
        .field("wideAspect", &ViewmodelFit::wideAspect)
        .field("handDepth", &ViewmodelFit::handDepth);
}

} // namespace fpskit
