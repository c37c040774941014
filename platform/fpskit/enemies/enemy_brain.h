#pragma once
// An enemy's mind. It idles, or patrols between its points; it notices the player by sight
// (within sightRange and the field of view, with a clear line from its eyes to the player's
// body) and by hearing shots; it chases along the navigation mesh, stops at coverDistance
// from the player, and shoots while it sees the player within attackRange, with a chance to
// hit that falls with distance and when either side is moving. After losing sight of the
// player it goes to the last place it saw the player (for at most loseTime seconds), searches
// there for searchTime seconds, then gives up and walks back to where it was posted.
//
// The enemy walks on the navigation mesh (never through buildings); until the mesh is ready
// it stands. Needs an EnemyVitals on its object; its hit points are the enemy's. Every random
// draw goes through engine::Random.

#include "engine/engine.h"
#include "engine/object/layers.h"
#include "fpskit/combat/damage.h"

#include <cstdint>
#include <vector>

namespace fpskit {

class EnemyVitals;
class PlayerVitals;

enum class EnemyState { Idle, Patrol, Alert, Chase, Search, Return, Dead };

// What the body is doing, for animation: one value a frame, beside the move speed. Hit lasts
// flinchTime after a hit (hitPart says where), Fire a moment after each shot.
enum class EnemyAction { Idle, Walk, Run, Cover, Aim, Fire, Reload, Hit, Dead };

class EnemyBrain : public engine::Behaviour {
    VH_COMPONENT(EnemyBrain, engine::Behaviour)
public:
    // Posting and patrol.
    std::vector<engine::Ref<engine::Transform>> patrolPoints; // none: idle where posted
    float patrolWait = 2;                                     // seconds at each point
    float walkSpeed = 1.8f;                                   // m/s on patrol and on the way back
    float runSpeed = 3.6f;                                    // m/s chasing
    float turnSpeed = 360;                                    // degrees per second

    // Senses.
    float sightRange = 35;   // metres
    float fieldOfView = 120; // degrees, the whole cone
    float eyeHeight = 1.6f;  // metres above the object's origin
    bool hearsShots = true;  // shots heard within their noise radius alert the enemy

    // Combat.
    float attackRange = 30;            // metres: shoots at a seen player this close
    float coverDistance = 8;           // metres: comes no closer than this
    float reactionTime = 0.5f;         // seconds from first sight to the first shot
    float holdFireAtStart = 0;         // seconds from its start (a level's) before any shot
    float fireInterval = 0.6f;         // seconds between shots
    float damage = 6;                  // hit points per hit
    float accuracy = 0.8f;             // chance to hit a standing target at point blank
    float accuracyFalloff = 25;        // metres at which the chance has halved
    float movingAccuracy = 0.6f;       // factor on the chance while the enemy moves
    float targetMovingAccuracy = 0.7f; // factor while the target moves faster than a walk
    uint32_t hitMask = engine::Layers::DefaultRaycastLayers;

    float flinchTime = 0.35f; // seconds a hit holds the body in its flinch
    // The game's order to hold fire (a level that teaches first): it still watches and turns to
    // the player, and stands its ground, until the player shoots at anyone.
    bool holdFire = false;

    // Memory.
    float loseTime = 15;  // seconds without sight before it stops chasing and searches
    float searchTime = 4; // seconds spent searching before giving up

    // The player; the first active PlayerVitals when not set.
    engine::Ref<engine::GameObject> target;

    // Read.
    EnemyState state = EnemyState::Idle;
    bool seesTarget = false;
    int shotsFired = 0;
    // For animation: what the body does, since when (game time), how fast it moves (m/s) and
    // where the last hit struck.
    EnemyAction action = EnemyAction::Idle;
    float actionSince = 0;
    float moveSpeed = 0;
    BodyPart hitPart = BodyPart::Body;

    // A shot was fired at `where`, audible within `radius` metres. Brains hear the player's
    // shots from the combat events by themselves.
    void HearShot(engine::Vector3 where, float radius);
    // An alarm: every brain in the current world within `radius` of `where` hears it now.
    static void BroadcastShot(engine::Vector3 where, float radius);

    // The chance that a shot hits from `distance` metres, given who moves (see the fields).
    float hitChance(float distance, bool selfMoving, bool targetMoving) const;

    static void reflect(engine::ClassBuilder<EnemyBrain>& c);

protected:
    void start() override;
    void update() override;
    // Reads the frame's combat events: the shots it heard, the hits it took.
    void lateUpdate() override;

private:
    engine::GameObject* targetObject();
    engine::Vector3 aimPoint(engine::GameObject& t) const;
    engine::Vector3 eye() const;
    void sense(engine::GameObject* t);
    void think(engine::GameObject* t, float dt);
    void shoot(engine::GameObject& t);
    // Walks the navigation mesh toward `goal`, stopping `stopAt` metres short; true on arrival.
    bool walkTowards(engine::Vector3 goal, float speed, float dt, float stopAt = 0.2f, bool faceMove = true);
    void faceTowards(engine::Vector3 point, float dt);
    void faceHeading(engine::Quaternion heading, float dt);
    void goTo(EnemyState next);
    void setAction(EnemyAction next);
    EnemyAction currentAction() const;

    engine::Ref<EnemyVitals> vitals_;
    engine::Vector3 post_; // where it was posted, and its facing there
    engine::Quaternion postFacing_;
    engine::Vector3 lastSeen_;    // last known place of the player (or of a shot heard)
    engine::Vector3 destination_; // of the path being walked
    std::vector<engine::Vector3> path_;
    size_t pathIndex_ = 0;
    bool hasPath_ = false;
    float lastSeenTime_ = -1e9f;
    float spottedTime_ = 0;
    float startTime_ = 0;
    float stateTime_ = 0; // when the current state began
    float nextShot_ = 0;
    float nextRepath_ = 0;
    float waitUntil_ = 0; // patrol: standing at a point until then
    int patrolIndex_ = 0;
    float hitUntil_ = -1;  // flinching until then
    float fireUntil_ = -1; // the shot's pose until then
    bool moving_ = false;
    bool waiting_ = false;
};

} // namespace fpskit
