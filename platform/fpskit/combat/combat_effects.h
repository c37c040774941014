#pragma once
// What the combat events show: a muzzle flash with every shot, dust, sparks or splinters where a
// round strikes by the surface it strikes (and a bullet hole on hard surfaces), a mist of blood
// where a body is hit (unless "graphics.blood" is 0). Bound once to the combat hooks by
// registerFpsKitClasses; the effects live in the world's Effects (render/effects/effects.h).

namespace fpskit {

// Binds the handlers to CombatEvents' hooks; a second call does nothing.
void bindCombatEffects();

} // namespace fpskit
