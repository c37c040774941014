#pragma once
// The root of a widget tree: how its widgets reach the screen and in which order canvases
// are drawn. Headless it only keeps these settings; the desktop build draws by them.

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/reflection.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
    VH_COMPONENT(Canvas, Behaviour)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;   // the camera of ScreenSpaceCamera and WorldSpace canvases
    int sortingOrder = 0;      // higher is drawn later, on top
    float planeDistance = 100; // ScreenSpaceCamera: distance of the canvas from its camera
    float scaleFactor = 1;     // widget units per screen pixel

    // The outermost enabled canvas above this one (or this one).
    Canvas* rootCanvas() const;

    static void reflect(ClassBuilder<Canvas>& c);

protected:
    void awake() override;
};

} // namespace engine
