#pragma once
// Moves an enemy's body as its brain acts, through the SkeletonAnimator on its object (a soldier rig:
// see docs/animation.md for the clips it needs): idle, walk and run blended by the brain's move
// speed; the rifle shouldered while it aims or fires at the player, a kick through the arms
// with every shot; the magazine changed while it reloads; down on a knee in cover; a flinch
// where each hit strikes (head, body, either shoulder, legs); and when it dies, a fall away
// from the killing shot, the body left lying as it fell.
//
//   {"type": "EnemyAnimator"}   beside EnemyBrain and SkeletonAnimator
//
// It only reads the brain: what the enemy does is the brain's, how it looks is this.

#include "animation/skeleton_animator.h"
#include "engine/engine.h"
#include "fpskit/combat/combat_events.h"
#include "fpskit/enemies/enemy_brain.h"

#include <array>

namespace fpskit {

class EnemyAnimator : public engine::Behaviour {
    VH_COMPONENT(EnemyAnimator, engine::Behaviour)
public:
    float walkSpeed = 1.8f; // m/s the walk clip is made for
    float runSpeed = 3.6f;  // m/s the run clip is made for

    // Read: the clip that leads the body's motion ("walk", "death_back"), and the one the arms
    // play over it ("aim", "reload"; empty when they play none).
    std::string body, arms;

    static void reflect(engine::ClassBuilder<EnemyAnimator>& c);

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    struct Clips {
        const animation::Clip *idle = nullptr, *walk = nullptr, *run = nullptr, *aim = nullptr,
                              *fire = nullptr, *reload = nullptr, *crouch = nullptr, *cover = nullptr;
        std::array<const animation::Clip*, 5> hits{};   // head, body, legs, left, right
        std::array<const animation::Clip*, 3> deaths{}; // back, forward, crumple
    };
    void heard(const HitEvent& hit);
    void fall();

    engine::Ref<EnemyBrain> brain_;
    engine::Ref<animation::SkeletonAnimator> animator_;
    Clips clips_;
    int upper_ = -1, kick_ = -1, flinch_ = -1; // layers over the body
    int shots_ = 0;
    EnemyAction action_ = EnemyAction::Idle;
    bool dead_ = false, covered_ = false;
    uint64_t hitToken_ = 0;
    // The last hit taken: where it struck and which way it went.
    bool hitPending_ = false;
    BodyPart hitPart_ = BodyPart::Body;
    engine::Vector3 hitPoint_, hitDirection_;
};

} // namespace fpskit
