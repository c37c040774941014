#include "fpskit/combat/combat_effects.h"

#include "fpskit/combat/combat_events.h"
#include "render/camera.h"
#include "render/effects/effects.h"

namespace fpskit {

namespace {

using engine::Effects;
using engine::ImpactKind;
using engine::SurfaceKind;
using engine::Vector3;

// Nearer the camera than this, a flash shrinks with the distance: it keeps the size on the screen
// it has here, so that the player's own held gun flashes at its muzzle instead of filling the view.
constexpr float FlashFullSizeFrom = 1.6f; // metres
constexpr float FlashSmallest = 0.2f;

float flashScale(Vector3 muzzle) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return 1;
    const float distance = Vector3::Distance(camera->transform().position(), muzzle);
    return engine::Mathf::Clamp(distance / FlashFullSizeFrom, FlashSmallest, 1.0f);
}

void showShot(const ShotEvent& shot) {
    Effects* effects = Effects::current();
    if (!effects) return;
    effects->muzzleFlash(shot.muzzle, shot.direction, flashScale(shot.muzzle));
    if (!shot.struck || shot.hitBody) return; // a body's hit shows as blood, from its HitEvent
    switch (shot.surface) {
    case SurfaceKind::Metal:
        effects->impact(shot.point, shot.normal, ImpactKind::Sparks);
        effects->bulletHole(shot.point, shot.normal);
        break;
    case SurfaceKind::Wood:
        effects->impact(shot.point, shot.normal, ImpactKind::Splinters);
        effects->bulletHole(shot.point, shot.normal);
        break;
    case SurfaceKind::Stone:
    case SurfaceKind::Default:
        effects->impact(shot.point, shot.normal, ImpactKind::Dust);
        effects->bulletHole(shot.point, shot.normal);
        break;
    case SurfaceKind::Dirt:
        effects->impact(shot.point, shot.normal, ImpactKind::Dust); // the ground takes no holes
        break;
    }
}

void showHit(const HitEvent& hit) {
    // The player's own wounds show on the HUD; a mist at the eye would only blind.
    if (hit.toPlayer) return;
    if (Effects* effects = Effects::current()) effects->bloodMist(hit.point, hit.direction * -1.0f);
}

} // namespace

void bindCombatEffects() {
    static bool bound = false;
    if (bound) return;
    bound = true;
    CombatEvents::onShotFired.bind(showShot);
    CombatEvents::onHit.bind(showHit);
}

} // namespace fpskit
