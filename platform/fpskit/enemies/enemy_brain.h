#pragma once
// An enemy's mind: perception (sight, the shots it hears, the hits it takes, its fellows'
// calls), a mover on the navigation mesh, and small tactics in states with enter, update and
// exit.
//
// Unaware, it idles or patrols between its points. It notices the player by sight (within
// sightRange and the field of view, with a clear line from its eyes to the player's body), by
// hearing the player's shots, by being hit and by a fellow's call. Fighting, it takes the
// nearest cover that hides it from the player (the world's Tactics knows the map's cover
// points), hides, peeks out to fire and hides again, reloads behind it, and leaves it when the
// player comes round; with no cover near it closes to coverDistance and fires from the open.
// When several see the player, one or two go round to come at the player from another side;
// a wounded one falls back to cover away from the player. It calls to the others when it sees
// the player, goes round, reloads or sees a fellow fall. Its aim stays fair: a wind-up before
// the first shot of a sighting and of each peek, a first shot that only shows where it is, and
// a chance to hit that falls with distance and when either side moves.
//
// After losing sight of the player it goes to the last place it saw the player (for at most
// loseTime seconds), searches there for searchTime seconds, then walks back to its post.
//
// It walks on the navigation mesh (never through buildings); until the mesh is ready it stands.
// Needs an EnemyVitals on its object; its hit points are the enemy's. Every random draw goes
// through engine::Random.

#include "engine/engine.h"
#include "engine/object/layers.h"
#include "fpskit/combat/damage.h"
#include "fpskit/enemies/enemy_mover.h"

#include <cstdint>
#include <vector>

namespace fpskit {

class EnemyVitals;
class PlayerVitals;
struct CalloutEvent;

enum class EnemyState { Idle, Patrol, Alert, Chase, Search, Return, Dead, Cover, Flank, Retreat };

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
    float runSpeed = 3.6f;                                    // m/s fighting
    float turnSpeed = 360;                                    // degrees per second

    // Senses.
    float sightRange = 35;   // metres
    float fieldOfView = 120; // degrees, the whole cone
    float eyeHeight = 1.6f;  // metres above the object's origin
    bool hearsShots = true;  // shots heard within their noise radius alert the enemy

    // Combat.
    float attackRange = 30;            // metres: shoots at a seen player this close
    float coverDistance = 8;           // metres: in the open, comes no closer than this
    float reactionTime = 0.5f;         // seconds from first sight to the first shot
    float holdFireAtStart = 0;         // seconds from its start (a level's) before any shot
    float fireInterval = 0.6f;         // seconds between shots
    float damage = 6;                  // hit points per hit
    float accuracy = 0.8f;             // chance to hit a standing target at point blank
    float accuracyFalloff = 25;        // metres at which the chance has halved
    float movingAccuracy = 0.6f;       // factor on the chance while the enemy moves
    float targetMovingAccuracy = 0.7f; // factor while the target moves faster than a walk
    int magazineSize = 30;             // rounds between reloads
    float reloadTime = 2.2f;           // seconds
    uint32_t hitMask = engine::Layers::DefaultRaycastLayers;
    float flinchTime = 0.35f; // seconds a hit holds the body in its flinch
    // The game's order to hold fire (a level that teaches first): it still watches and turns to
    // the player, and stands its ground, until the player shoots at anyone.
    bool holdFire = false;

    // Tactics.
    bool usesCover = true;      // takes cover when the map has some near
    float coverSearch = 14;     // metres of path it goes for cover
    float hideTime = 1.1f;      // seconds behind cover between peeks (× 0.75..1.25)
    float peekTime = 2.2f;      // seconds out of cover, firing (× 0.75..1.25)
    float peekWindUp = 0.3f;    // seconds from stepping out to its first shot
    float retreatHealth = 0.3f; // share of its hit points below which it falls back
    bool flanks = true;         // may be the one that goes round
    float flankDistance = 14;   // metres from the player it goes round to
    float calloutRadius = 25;   // metres its calls carry

    // Memory.
    float loseTime = 15;  // seconds without sight before it stops chasing and searches
    float searchTime = 4; // seconds spent searching before giving up

    // The player; the first active PlayerVitals when not set.
    engine::Ref<engine::GameObject> target;

    // Read.
    EnemyState state = EnemyState::Idle;
    bool engaged = false; // in the fight: closing in, in cover, going round or falling back
    bool seesTarget = false;
    int shotsFired = 0;
    int roundsLeft = 30; // in the magazine
    int coverPoint = -1; // the Tactics cover point it holds
    bool hidden = false; // at its cover point and hidden from the player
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
    bool fighting() const;

    static void reflect(engine::ClassBuilder<EnemyBrain>& c);

protected:
    void start() override;
    void update() override;
    // Reads the frame's combat events: the shots it heard, the hits it took, the calls.
    void lateUpdate() override;
    void onDisable() override;

private:
    // Perception.
    engine::GameObject* targetObject();
    engine::Vector3 aimPoint(engine::GameObject& t) const;
    engine::Vector3 eye() const;
    void sense(engine::GameObject* t);
    void spotted(engine::Vector3 where, bool seen);
    void hearCall(const CalloutEvent& call);
    void call(int kind);

    // States.
    void goTo(EnemyState next);
    void enter(EnemyState s);
    void exit(EnemyState s);
    void think(engine::GameObject* t, float dt);
    void fight(engine::GameObject& t, float dt); // Chase
    void holdCover(engine::GameObject& t, float dt);
    void goRound(engine::GameObject& t, float dt);
    bool decide(engine::GameObject& t); // a tactical change when one is due; true when made
    bool seekCover(engine::GameObject& t, bool away);
    bool findPeek(engine::GameObject& t);

    // Fire.
    void shoot(engine::GameObject& t);
    bool reloading() const;

    // Moving and turning.
    bool walkTowards(engine::Vector3 goal, float speed, float dt, float stopAt = 0.2f, bool faceMove = true);
    void faceTowards(engine::Vector3 point, float dt);
    void faceHeading(engine::Quaternion heading, float dt);
    void setAction(EnemyAction next);
    EnemyAction currentAction() const;

    engine::Ref<EnemyVitals> vitals_;
    EnemyMover mover_;
    engine::Vector3 post_; // where it was posted, and its facing there
    engine::Quaternion postFacing_;
    engine::Vector3 lastSeen_; // last known place of the player (or of a shot heard)
    float startHitPoints_ = 100;
    float lastSeenTime_ = -1e9f;
    float spottedTime_ = 0;
    float startTime_ = 0;
    float stateTime_ = 0; // when the current state began
    float nextShot_ = 0;
    float waitUntil_ = 0; // patrol: standing at a point until then
    int patrolIndex_ = 0;
    bool moving_ = false;
    bool waiting_ = false;
    // Fighting.
    float hitUntil_ = -1;   // flinching until then
    float fireUntil_ = -1;  // the shot's pose until then
    float reloadDone_ = -1; // reloading until then
    float underFireUntil_ = -1;
    float nextDecision_ = 0;
    float coverCooldown_ = 0; // no cover search before then
    float windUpUntil_ = 0;   // no shot before then
    bool revealed_ = false;   // the first shot of a sighting only shows where it is
    bool retreated_ = false;
    // In cover: hiding until phaseUntil_, then peeking (at peek_) until it.
    bool peeking_ = false;
    float phaseUntil_ = 0;
    engine::Vector3 peek_;
    int blindPeeks_ = 0;
    // Going round.
    engine::Vector3 flankGoal_;
    std::vector<engine::Vector3> fronts_; // decide's buffer, kept between frames
    float nextCall_ = 0;
    float scaleDamage_ = 1;
    int flankers_ = 1;
};

} // namespace fpskit
