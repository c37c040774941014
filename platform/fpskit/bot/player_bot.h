#pragma once
// A bot that plays: it drives the PlayerControls on its object and nothing else, as a
// person's hands would (it turns useInput off while enabled). It picks the nearest living
// enemy it can reach on the navigation mesh and walks there, turns toward an enemy it can
// see, fires when its aim is on it, reloads an empty gun, switches away from a gun with no
// rounds at all, and walks to the nearest object tagged "HeathKit" when its health (as the
// HealthReadout shows it) is at or below lowHealth.
//
// With `passive` true it stands still and does nothing, so enemies can be shown finding and
// killing an idle player.

#include "engine/engine.h"

#include <vector>

namespace fpskit {

class PlayerControls;
class PlayerMotor;
class PlayerVitals;
class WeaponManager;
class EnemyVitals;

class PlayerBot : public engine::Behaviour {
    VH_COMPONENT(PlayerBot, engine::Behaviour)
public:
    bool passive = false;
    float lowHealth = 40;        // hit points at or below which it goes for a health kit
    float engageRange = 60;      // metres: fires at visible enemies this close
    float aimTolerance = 2.5f;   // degrees off the target at which it fires
    float reactionTime = 0.4f;   // seconds from seeing an enemy to the first shot at it
    float repathInterval = 0.5f; // seconds between path updates

    static void reflect(engine::ClassBuilder<PlayerBot>& c);

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void release(); // all controls let go
    void chooseGoal();
    void walk(float dt);
    void aimAndFire(float dt);
    void manageWeapons();
    EnemyVitals* visibleEnemy() const;
    bool bodyInClearView(EnemyVitals& enemy) const;
    float health() const;

    engine::Ref<PlayerControls> controls_;
    engine::Ref<PlayerMotor> motor_;
    engine::Ref<PlayerVitals> vitals_;
    engine::Ref<WeaponManager> weapons_;
    engine::Ref<EnemyVitals> enemy_; // in sight this frame
    float enemySince_ = 0;           // when it came into sight
    bool clearShot_ = false;         // and its whole body is in view
    std::vector<engine::Vector3> path_;
    size_t pathIndex_ = 0;
    float nextRepath_ = 0;
    bool hasGoal_ = false;
    bool goalIsEnemy_ = false;
    engine::Vector3 goal_;
    bool usedInput_ = true;
};

} // namespace fpskit
