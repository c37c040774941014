#pragma once
// Empty markers that tag scene objects so the simulation can find them by type.

#include "engine/engine.h"

namespace Rotavex::ObjectIdentifiers {

// On the child of the helicopter root that carries the engine's audio source.
class EngineSound : public engine::Component {
    VH_COMPONENT(EngineSound, engine::Component)
};

// On the child of the helicopter root that carries the rotor's audio source.
class RotorSound : public engine::Component {
    VH_COMPONENT(RotorSound, engine::Component)
};

// On the parent of the waypoints: its active descendant transforms, depth first, are the
// flight plan (the marked object itself is not a waypoint).
class FlightPlan : public engine::Component {
    VH_COMPONENT(FlightPlan, engine::Component)
public:
    // The waypoints of the first FlightPlan in the scene, in order. False (and `out` left as
    // it was) when there is none.
    static bool collectWaypoints(std::vector<engine::Ref<engine::Transform>>& out);
};

// On the image widget that shows the terrain picture.
class TawsRenderTarget : public engine::Component {
    VH_COMPONENT(TawsRenderTarget, engine::Component)
};

} // namespace Rotavex::ObjectIdentifiers
