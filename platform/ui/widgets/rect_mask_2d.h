#pragma once
// Clips a widget and everything under it to the widget's rectangle, turned with it: a window
// that shows part of a larger strip moving behind it (a counter's digit drum).
//   {"type": "RectMask2D"}
// on a widget with a RectTransform. Disabled, it clips nothing. Drawing only: hit-testing
// still finds widgets outside the rectangle.

#include "engine/object/component.h"
#include "engine/object/reflection.h"

namespace engine {

class RectMask2D : public Behaviour {
    VH_COMPONENT(RectMask2D, Behaviour)
public:
    static void reflect(ClassBuilder<RectMask2D>& c);

protected:
    void awake() override;
};

} // namespace engine
