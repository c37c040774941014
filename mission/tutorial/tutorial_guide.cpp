/*
 * Moves the tutorial from one state to the next by comparing the player's present figures with
 * those noted when the state began. start() either disables the guide, when the tutorial is not to
 * run, or makes the enemies hold their fire. update() then watches the script's GameState, which
 * both classes may change: a new value goes through enter(), and learned() or the time limit leads
 * to the next one. finish() ends the run after state 5, or once the watched flag is found set.
 */
#include "mission/tutorial/tutorial_guide.h"

#include "fpskit/enemies/enemy_brain.h"
#include "fpskit/player/player_controls.h"
#include "fpskit/player/player_motor.h"
#include "fpskit/weapons/weapon_manager.h"
#include "mission/referee/game_master.h"
#include "mission/tutorial/tutorial_script.h"
#include "storage/data_centre.h"

namespace Vornhollow {

namespace {
fpskit::WeaponManager* weapons() {
    return engine::World::current()->findFirst<fpskit::WeaponManager>();
}

// Summed over all the guns, so switching weapons does not lower the figure learned() compares.
int shotsFired() {
    int shots = 0;
    if (const fpskit::WeaponManager* manager = weapons())
        for (const auto& gun : manager->guns())
            if (gun) shots += gun->shotsFired;
    return shots;
}

int availableGuns() {
    int count = 0;
    if (const fpskit::WeaponManager* manager = weapons())
        for (const auto& gun : manager->guns())
            if (gun && gun->available) ++count;
    return count;
}

engine::Vector3 playerPosition() {
    const fpskit::PlayerMotor* motor = engine::World::current()->findFirst<fpskit::PlayerMotor>();
    return motor ? motor->transform().position() : engine::Vector3();
}

// Height is dropped, so a jump or a fall does not count as walking: from (0, 0, 0) to (3, 5, 4) is
// 5 metres.
float flatDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}
} // namespace

void TutorialGuide::start() {
    TutorialScript* script = tutorial.get();
    if (!script) {
        setEnabled(false);
        return;
    }
    const bool runs = !DataCentre::isTutorialWatched && DataCentre::CurrentLevel == level;
    script->gameObject()->setActive(runs);
    if (!runs) {
        setEnabled(false);
        return;
    }
    // A new player learns the controls before anyone shoots back: the level's enemies hold
    // their fire until the tutorial ends, or until the player fires first.
    holdFire(true);
}

void TutorialGuide::holdFire(bool hold) {
    engine::World::current()->forEach<fpskit::EnemyBrain>(
        [hold](fpskit::EnemyBrain& brain) { brain.holdFire = hold; });
}

void TutorialGuide::update() {
    TutorialScript* script = tutorial.get();
    if (!script || !script->isActiveAndEnabled()) return; // hidden with the HUD
    if (DataCentre::isTutorialWatched) {
        finish();
        return;
    }
    // state_ starts at -1, so the first update enters whatever valid state the script holds. This
    // comes before the checks below, which would otherwise measure against the previous state's
    // baselines.
    if (script->GameState != state_) enter(script->GameState);
    if (state_ < 0 || state_ > 5) return; // a state set from outside the table is left alone
    // Either condition is enough: entered at 42 s with the default limit of 10, a state not
    // learned is left at 52 s.
    if (!learned() && engine::Time::time() - since_ < stepSeconds) return;
    if (state_ == 5)
        finish();
    else
        script->GameState = state_ + 1;
}

void TutorialGuide::enter(int state) {
    state_ = state;
    since_ = engine::Time::time();
    startPosition_ = playerPosition();
    startShots_ = shotsFired();
    const fpskit::WeaponManager* manager = weapons();
    startWeapon_ = manager ? manager->currentWeapon : -1;
    startKills_ = GameMaster::enemiesKilled;
}

bool TutorialGuide::learned() const {
    switch (state_) {
    case 1:
        return flatDistance(playerPosition(), startPosition_) >= walkDistance;
    case 2: {
        const TutorialScript* script = tutorial.get();
        const fpskit::PlayerControls* controls = script ? script->inputControl.get() : nullptr;
        // The zoom has no baseline: if it is already on when the state begins, the step passes at
        // once.
        return controls && controls->zoomPressed;
    }
    case 3:
        return shotsFired() > startShots_;
    case 4: {
        const fpskit::WeaponManager* manager = weapons();
        // Without a weapon manager the count is 0, so the step passes then too instead of waiting
        // out the limit.
        return availableGuns() < 2 || (manager && manager->currentWeapon != startWeapon_);
    }
    case 5:
        return GameMaster::enemiesKilled > startKills_;
    default:
        return false; // state 0 is the tutorial's own
    }
}

void TutorialGuide::finish() {
    DataCentre::isTutorialWatched = true;
    holdFire(false);
    if (TutorialScript* script = tutorial.get()) script->gameObject()->setActive(false);
    setEnabled(false);
}

void TutorialGuide::reflect(engine::ClassBuilder<TutorialGuide>& c) {
    c.field("tutorial", &TutorialGuide::tutorial)
        .field("level", &TutorialGuide::level)
        .field("walkDistance", &TutorialGuide::walkDistance)
        .field("stepSeconds", &TutorialGuide::stepSeconds);
}

} // namespace Vornhollow
