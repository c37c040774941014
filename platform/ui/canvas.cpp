/*
 * Gives a canvas object its rectangle on waking, looks up the outermost enabled canvas, and names
 * the settings that reflection exposes.
 */
#include "ui/canvas.h"

#include "engine/object/game_object.h"
#include "render/camera.h"
#include "ui/rect_transform.h"

namespace engine {

void Canvas::awake() {
    RectTransform::of(*gameObject());
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk continues to the top, so a higher enabled canvas replaces a nearer one; disabled
    // ones are passed over.
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>(); canvas && canvas->enabled()) root = canvas;
    return root;
}

void Canvas::reflect(ClassBuilder<Canvas>& c) {
    c.enumField("renderMode", &Canvas::renderMode, {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    c.field("worldCamera", &Canvas::worldCamera);
    c.field("sortingOrder", &Canvas::sortingOrder);
    c.field("planeDistance", &Canvas::planeDistance);
    c.field("scaleFactor", &Canvas::scaleFactor);
}

} // namespace engine
