// The brain's fight: closing in, cover (hide, peek, fire, hide), going round, falling back.
#include "fpskit/combat/combat_events.h"
#include "fpskit/enemies/enemy_brain.h"
#include "fpskit/enemies/enemy_vitals.h"
#include "fpskit/navigation/navigation.h"
#include "fpskit/navigation/tactics.h"
#include "physics/physics.h"

namespace fpskit {

using engine::Vector3;

namespace {
constexpr float DecisionInterval = 0.5f; // seconds between tactical choices (× 0.8..1.2)
constexpr float CoverRetry = 3;          // seconds before looking for cover again after none
constexpr float TooClose = 4;            // metres: a player this near is fought face to face
constexpr float FlankTurn = 70;          // degrees a flank comes round from the others
constexpr float FlankGiveUp = 15;        // seconds going round at most
// Retreat in decide waits for this same delay, counted from spottedTime_.
constexpr float FlankAfter = 3;          // seconds into a fight before anyone goes round
// Tried in this order, so the nearer spots on both sides come before the farther ones.
constexpr float PeekOffsets[] = {0.8f, -0.8f, 1.5f, -1.5f}; // metres along the cover's face
// Metres above the player's origin; seekCover and holdCover both use it, so cover is chosen and
// rechecked against the same point.
constexpr float ThreatEye = 1.6f;
} // namespace

// Tries retreat, then going round, then ordinary cover, and makes the first that works. On true
// the state has already changed, so the caller must return without acting for the old one.
bool EnemyBrain::decide(engine::GameObject& t) {
    const float now = engine::Time::time();
    if (now < nextDecision_ || holdFire) return false;
    // The random factor gives 0.4 to 0.6 s between choices, which keeps enemies from all searching
    // in the same frame.
    nextDecision_ = now + DecisionInterval * engine::Random::Range(0.8f, 1.2f);
    Tactics* tactics = Tactics::current();
    if (!tactics) return false;
    const float health = vitals_ ? vitals_->hitPoints / startHitPoints_ : 1;
    // seekCover comes last because it claims a point when it succeeds. This search ignores
    // coverCooldown_, but a failed one sets it, which also holds off the ordinary search below.
    if (!retreated_ && health < retreatHealth && now - spottedTime_ > FlankAfter && seekCover(t, true)) {
        goTo(EnemyState::Retreat);
        return true;
    }
    // holdCover calls this too, and from cover only the retreat above may interrupt.
    if (state != EnemyState::Chase) return false;
    if (flanks && flankers_ > 0 && now - spottedTime_ > FlankAfter && tactics->mayFlank(this, flankers_)) {
        std::vector<Vector3>& fronts = fronts_;
        tactics->fronts(this, fronts);
        if (!fronts.empty() && tactics->findFlank(transform().position(), t.transform().position(), fronts,
                                                  flankDistance, FlankTurn, flankGoal_)) {
            goTo(EnemyState::Flank);
            return true;
        }
    }
    if (usesCover && now >= coverCooldown_ && seekCover(t, false)) {
        goTo(EnemyState::Cover);
        return true;
    }
    return false;
}

// On success the point is claimed and stored in coverPoint, and the caller changes state; on
// failure coverPoint keeps its old value.
bool EnemyBrain::seekCover(engine::GameObject& t, bool away) {
    Tactics* tactics = Tactics::current();
    Navigation* nav = Navigation::current();
    if (!tactics || !nav || !nav->mesh()) return false; // asks again once the mesh is built
    CoverQuery q;
    q.from = transform().position();
    q.threat = t.transform().position() + Vector3{0, ThreatEye, 0};
    // With the default of 14 m, a retreat may run up to 25.2 m of path.
    q.maxPath = away ? coverSearch * 1.8f : coverSearch;
    q.minRange = 5;
    q.maxRange = away ? sightRange : attackRange;
    q.awayFromThreat = away;
    q.asker = this;
    const int found = tactics->findCover(q);
    if (found < 0) {
        coverCooldown_ = engine::Time::time() + CoverRetry;
        return false;
    }
    tactics->claim(found, this);
    coverPoint = found;
    return true;
}

void EnemyBrain::fight(engine::GameObject& t, float dt) {
    const float now = engine::Time::time();
    if (!seesTarget) {
        // The time test comes first, so once loseTime has passed it takes no further step toward
        // the last place seen.
        if (now - lastSeenTime_ > loseTime || walkTowards(lastSeen_, runSpeed, dt, 0.5f))
            goTo(EnemyState::Search); // at the last place seen, and still nothing: look around there
        return;
    }
    if (decide(t)) return;
    const float distance = Vector3::Distance(flat(transform().position()), flat(t.transform().position()));
    // The final false leaves the facing to faceTowards below, so it closes in while turned to the
    // player.
    if (distance > coverDistance && !holdFire) walkTowards(lastSeen_, runSpeed, dt, coverDistance, false);
    faceTowards(lastSeen_, dt);
    if (distance <= attackRange) shoot(t);
}

// Stores in peek_ a place to fire from and returns true, or returns false when every offset is
// blocked or has no clear line. holdCover has already checked coverPoint against the size of the
// list; only a negative one is caught here.
bool EnemyBrain::findPeek(engine::GameObject& t) {
    Tactics* tactics = Tactics::current();
    Navigation* nav = Navigation::current();
    NavMesh* mesh = nav ? nav->mesh() : nullptr;
    if (!tactics || !mesh || coverPoint < 0) return false;
    const CoverPoint& p = tactics->cover()[static_cast<size_t>(coverPoint)];
    // Over low cover it sees from the point itself.
    if (seesTarget) {
        peek_ = p.position;
        return true;
    }
    // Horizontal and at right angles to the shield direction: a shield along +z gives +x, so the
    // offsets step sideways past the cover's ends.
    const Vector3 side = Vector3::Cross(Vector3::up(), p.shield).normalized();
    const Vector3 chest = aimPoint(t);
    for (const float offset : PeekOffsets) {
        const Vector3 wanted = p.position + side * offset;
        const Vector3 spot = mesh->moveAlongSurface(p.position, wanted);
        // Ending more than 0.2 m from the wanted spot means the mesh does not reach it, so the
        // offset is dropped.
        if (Vector3::Distance(flat(spot), flat(wanted)) > 0.2f) continue;
        const Vector3 from = spot + Vector3{0, eyeHeight, 0};
        engine::RaycastHit hit;
        // The ray runs 0.5 m past the aim point so that it still meets the body, and the first
        // thing struck must belong to the player; a wall between them rules the spot out.
        if (engine::Physics::Raycast(from, chest - from, Vector3::Distance(from, chest) + 0.5f, hitMask,
                                     hit) &&
            hit.gameObject->isChildOf(&t)) {
            peek_ = spot;
            return true;
        }
    }
    return false;
}

// Runs both Cover and Retreat: walk to the point, then alternate hiding and peeking, with
// phaseUntil_ ending each phase.
void EnemyBrain::holdCover(engine::GameObject& t, float dt) {
    Tactics* tactics = Tactics::current();
    if (!tactics || coverPoint < 0 || coverPoint >= static_cast<int>(tactics->cover().size())) {
        goTo(EnemyState::Chase);
        return;
    }
    const float now = engine::Time::time();
    if (!seesTarget && now - lastSeenTime_ > loseTime) {
        goTo(EnemyState::Search);
        return;
    }
    const CoverPoint& p = tactics->cover()[static_cast<size_t>(coverPoint)];
    const Vector3 threat = t.transform().position() + Vector3{0, ThreatEye, 0};
    // Slightly wider than the 0.3 m at which EnemyMover counts a walk as arrived, so a body that
    // stopped there is at its point.
    const bool atPoint = Vector3::Distance(flat(transform().position()), flat(p.position)) < 0.35f;
    // Peeking is excluded because a side peek stands 0.8 or 1.5 m off the point and would
    // otherwise be walked straight back.
    if (state == EnemyState::Retreat || (!atPoint && !peeking_)) {
        // On the way: it fires as it goes when it sees the player.
        const bool arrived = walkTowards(p.position, runSpeed, dt, 0.05f, !seesTarget);
        if (seesTarget) {
            faceTowards(lastSeen_, dt);
            shoot(t);
        }
        if (arrived) {
            if (state == EnemyState::Retreat) goTo(EnemyState::Cover);
            peeking_ = false;
            phaseUntil_ = now + hideTime * engine::Random::Range(0.75f, 1.25f);
        }
        return;
    }
    // Settled: the player came round, came close, or it is hurt badly enough to fall back.
    if (now >= nextDecision_) {
        const float distance =
            Vector3::Distance(flat(transform().position()), flat(t.transform().position()));
        if (distance < TooClose) {
            // Without this pause, Chase could send it back to cover while the player is still
            // close.
            coverCooldown_ = now + CoverRetry;
            goTo(EnemyState::Chase);
            return;
        }
        if (!tactics->hides(coverPoint, threat)) {
            // A new point keeps the state as Cover; once it is not peeking, the walking branch
            // above takes it there.
            if (!seekCover(t, false)) goTo(EnemyState::Chase);
            return;
        }
        if (decide(t)) return;
    }
    faceTowards(lastSeen_, dt);
    if (!peeking_) {
        hidden = atPoint && !seesTarget;
        // Integer half: a magazine of 30 is topped up at 14 rounds or fewer. Setting reloadDone_
        // makes reloading() true, so the reload and its call start only once.
        if (atPoint && roundsLeft < magazineSize / 2 && !reloading()) {
            reloadDone_ = now + reloadTime;
            call(static_cast<int>(CalloutKind::Reloading));
        }
        if (seesTarget) shoot(t); // over low cover
        // A reload that outlasts the hiding time delays the peek.
        if (now < phaseUntil_ || reloading()) return;
        if (findPeek(t)) {
            peeking_ = true;
            blindPeeks_ = 0;
            phaseUntil_ = now + peekTime * engine::Random::Range(0.75f, 1.25f);
        } else if (++blindPeeks_ >= 2) {
            // Nothing to see from here: it moves up.
            coverCooldown_ = now + CoverRetry;
            goTo(EnemyState::Chase);
        } else {
            // The first failed look waits one more hideTime; a second in a row gives the point up.
            phaseUntil_ = now + hideTime;
        }
        return;
    }
    hidden = false;
    walkTowards(peek_, walkSpeed, dt, 0.05f, false);
    if (seesTarget) shoot(t);
    // shoot starts the reload with the last round, so an empty magazine ends the peek early and
    // the reload goes on behind cover.
    if (now >= phaseUntil_ || roundsLeft == 0) {
        peeking_ = false; // back behind it
        phaseUntil_ = now + hideTime * engine::Random::Range(0.75f, 1.25f);
    }
}

void EnemyBrain::goRound(engine::GameObject& t, float dt) {
    const float now = engine::Time::time();
    const float distance = Vector3::Distance(flat(transform().position()), flat(t.transform().position()));
    // It keeps quiet on the way, and opens fire once round or close.
    const bool arrived = walkTowards(flankGoal_, runSpeed, dt, 0.5f);
    // With the default flankDistance of 14 m it opens fire inside 11.2 m, and the turn here comes
    // after the walk so that it faces the player.
    if (seesTarget && distance < flankDistance * 0.8f) {
        faceTowards(lastSeen_, dt);
        shoot(t);
    }
    if (arrived || now - stateTime_ > FlankGiveUp) {
        // Keeps it from going straight into cover, so it first fights from the side it has
        // reached.
        coverCooldown_ = now + CoverRetry;
        goTo(EnemyState::Chase);
    }
}

} // namespace fpskit
