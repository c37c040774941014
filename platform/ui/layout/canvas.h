#pragma once
// The root of a widget tree: how its widgets reach a picture and in which order canvases are
// drawn.
//
// A screen-space canvas at the root is laid out for the picture it is drawn into: its rectangle
// is that picture's size in canvas units, scaleFactor pixels to a unit. The screen (Screen::width
// × Screen::height) for overlay canvases; the camera's target surface for a ScreenSpaceCamera
// canvas whose camera has one. With a referenceResolution the scale follows the picture's size,
// so a layout made for 1280 × 720 fills 1920 × 1080 at 1.5. Where the picture's shape differs
// from the reference, screenMatchMode says which way gives: Expand (the default) scales by the
// tighter side, so the whole reference rectangle always shows and the canvas grows past it the
// other way (4:3 gains height, 21:9 width; widgets anchored to the edges follow them); Shrink by
// the looser side (the canvas never exceeds the reference, some of it may be cut);
// MatchWidthOrHeight weighs width against height by matchWidthOrHeight (0 width, 1 height).
// Drawing reads this layout and never changes it.

#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/reflection.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScreenMatchMode { Expand, Shrink, MatchWidthOrHeight };

class Canvas : public Behaviour {
    VH_COMPONENT(Canvas, Behaviour)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;                // the camera of ScreenSpaceCamera and WorldSpace canvases
    int sortingOrder = 0;                   // higher is drawn later, on top
    float planeDistance = 100;              // ScreenSpaceCamera: distance of the canvas from its camera
    float scaleFactor = 1;                  // screen pixels per canvas unit; set by the fit when scaling
    Vector2 referenceResolution{1280, 720}; // [0, 0]: no scaling, scaleFactor as given
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f; // MatchWidthOrHeight only

    // The outermost enabled canvas above this one (or this one).
    Canvas* rootCanvas() const;

    // Lays a root screen-space canvas out for its picture (done when it wakes); nothing for
    // world-space and nested canvases.
    void fitToPicture();
    // Every canvas of the current world again, after the screen changed size.
    static void fitAllToScreen();

    static void reflect(ClassBuilder<Canvas>& c);

protected:
    void awake() override;
};

// Whether canvas a is drawn before (under) canvas b on the screen: canvases their cameras draw
// come first, by the camera's depth, overlays after them; then the lower sortingOrder; equal
// orders in hierarchy order (the later object on top). Drawing sorts by it, and taps meet
// canvases in the reverse order.
bool canvasDrawnBefore(const Canvas& a, const Canvas& b);

} // namespace engine
