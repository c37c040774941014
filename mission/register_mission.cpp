/*
 * Makes the mission's component classes known to the engine, then ties enemy deaths in the shooter
 * kit to the kill counter. Fields and methods are described in the classes' own reflect functions,
 * so a new member is added there, while a new class needs a line here. The counter is shared
 * state: the hook raises it, GameMaster::start sets it to 0 and the HUD shows it.
 */
#include "mission/register_mission.h"

#include "fpskit/enemies/enemy_vitals.h"
#include "mission/health/health_manager.h"
#include "mission/health/health_picker_for_player.h"
#include "mission/health/health_popup_script.h"
#include "mission/loadout/set_player_weapon.h"
#include "mission/referee/game_master.h"
#include "mission/referee/hud_menu_controller.h"
#include "mission/referee/level_start_announcer.h"
#include "mission/referee/mission_sounds.h"
#include "mission/screens/free_time_revive.h"
#include "mission/screens/level_complete_controller.h"
#include "mission/screens/level_complete_script.h"
#include "mission/screens/level_fail_controller.h"
#include "mission/screens/minimap_view.h"
#include "mission/screens/pause_menu_controller.h"
#include "mission/screens/result_stats.h"
#include "mission/screens/touch_buttons.h"
#include "mission/story/level1_story.h"
#include "mission/story/level2_story.h"
#include "mission/story/story_level.h"
#include "mission/story/task_complete_broadcaster.h"
#include "mission/tutorial/tutorial_guide.h"
#include "mission/tutorial/tutorial_script.h"
#include "mission/utilities/animation_triggers.h"
#include "mission/utilities/culler.h"
#include "mission/utilities/double_click_control.h"
#include "mission/utilities/editor_markers.h"
#include "mission/utilities/frame_rate_readouts.h"
#include "mission/utilities/joystick_rotator.h"
#include "mission/utilities/player_pos_manager.h"
#include "mission/utilities/self_destroy.h"
#include "mission/utilities/simple_movers.h"
#include "mission/utilities/transform_reseters.h"

namespace Vornhollow {

void registerMissionClasses() {
    using engine::registerClass;
    // Referee, HUD and screens.
    registerClass<GameMaster>();
    // Its reflect publishes ActiveComplete and ActiveFail under the same strings its invoke calls
    // use for the delayed result screens, so a rename has to change both.
    registerClass<HudMenuController>();
    registerClass<LevelStartAnnouncer>();
    // Finds GameMaster and HealthReadout through getComponent, so the loss and pickup sounds need
    // both components on its own object.
    registerClass<MissionSounds>();
    registerClass<LevelCompleteScript>();
    registerClass<LevelCompleteController>();
    registerClass<LevelFailController>();
    registerClass<PauseMenuController>();
    registerClass<LevelStats>();
    registerClass<ResultStats>();
    registerClass<FreeTimeRevive>();
    registerClass<TouchButtons>();
    registerClass<MinimapView>();
    // Health.
    registerClass<HEalthManager>();
    registerClass<HealthPickerForPlayer>();
    // The string DisableThis appears both in its reflect and in its timed invoke, and the two must
    // match.
    registerClass<HealthPopupScript>();
    // Story levels.
    registerClass<LevelStoryController>();
    registerClass<Level1Story>();
    registerClass<Level2Story>();
    registerClass<StoryLevel>();
    registerClass<TaskCompleteBroadCaster>();
    // Tutorial.
    registerClass<TutorialScript>();
    registerClass<TutorialHUDScript>();
    registerClass<TutorialGuide>();
    // Loadout and scene utilities.
    registerClass<SetPlayerWeapon>();
    registerClass<FPScount>();
    registerClass<FrameRateCount>();
    registerClass<DoubleClickControl>();
    registerClass<PositionReseter>();
    registerClass<RotationRester>();
    registerClass<ScaleReseter>();
    registerClass<SelfDestroy>();
    registerClass<SimpleMoveTo>();
    registerClass<SimpleRotateBy>();
    registerClass<JoystickRotator>();
    registerClass<AnimationsController>();
    registerClass<AnimationPlayer>();
    registerClass<PlayerPosManager>();
    registerClass<Culler>();
    registerClass<DrawGizmosScript>();
    registerClass<DrawGizmosScript1>();
    registerClass<TestCompression>();

    // Passes the counter's address, not its value. That holds because a static inline member lives
    // as long as the program, whichever scene is loaded.
    engine::registerStaticField("GameMaster.enemiesKilled", &GameMaster::enemiesKilled);
    // Every enemy death counts one kill in the current mission.
    static const bool bound = [] {
        // This runs while a static local is initialised, so just on the first call; later calls
        // add no second handler that could count a death twice. The lambda captures nothing and
        // touches only the class-level counter, so it needs no live GameMaster.
        fpskit::EnemyVitals::onEnemyDied.bind([](fpskit::EnemyVitals&) { ++GameMaster::enemiesKilled; });
        return true;
    }();
    (void)bound;
}

} // namespace Vornhollow
