#pragma once
// Leads the tutorial on from state to state as the player learns each control, and ends it.
// On the mission prefab's root, disabled: a map that has the tutorial enables it, and it then
// runs on level index `level` while DataCentre::isTutorialWatched is false (otherwise it hides
// the tutorial and stops).
//
//   state  shows            moves on when
//   0      aim              the tutorial's own rule: horizontal movement beyond ±10
//   1      joystick         the player has walked walkDistance metres
//   2      zoom             the zoom is on
//   3      right fire       a shot is fired
//   4      switch weapon    the weapon is switched (at once when there is nothing to switch to)
//   5      joystick         an enemy is killed; then the tutorial is watched and hides
//
// A state the player does not finish moves on after stepSeconds of game time, so no hint
// stays for ever. isTutorialWatched lasts for the run (it is not a saved value). While it runs
// the level's enemies hold their fire; the player's first shot, or the tutorial's end, lifts it.

#include "engine/engine.h"
#include "engine/math/vector3.h"

namespace Vornhollow {

class TutorialScript;

class TutorialGuide : public engine::Behaviour {
    VH_COMPONENT(TutorialGuide, engine::Behaviour)
public:
    engine::Ref<TutorialScript> tutorial;
    int level = 0;
    float walkDistance = 2;
    float stepSeconds = 10;

    static void reflect(engine::ClassBuilder<TutorialGuide>& c);

protected:
    void start() override;
    void update() override;

private:
    void enter(int state);
    bool learned() const;
    void finish();
    void holdFire(bool hold);

    int state_ = -1;
    float since_ = 0;
    engine::Vector3 startPosition_;
    int startShots_ = 0;
    int startWeapon_ = -1;
    int startKills_ = 0;
};

} // namespace Vornhollow
