#include "shell/register_shell.h"

#include "shell/bgmusic.h"
#include "shell/levels/baseslection.h"
#include "shell/levels/episode_start.h"
#include "shell/levels/game_manager.h"
#include "shell/levels/level.h"
#include "shell/levels/level_controller.h"
#include "shell/levels/level_selection_controller.h"
#include "shell/menus/episode_selection_controller.h"
#include "shell/menus/exit_menu_controller.h"
#include "shell/menus/game_settings_controller.h"
#include "shell/menus/hud_layout_menu_controller.h"
#include "shell/menus/like_and_rate_game_script.h"
#include "shell/menus/loading_screen.h"
#include "shell/menus/main_menu_controller.h"
#include "shell/menus/menu_manager.h"
#include "shell/menus/privacy_policy.h"
#include "shell/menus/settings_menu_controller.h"
#include "shell/menus/soldier_main_menu.h"
#include "shell/startup/cutscene_skip.h"
#include "shell/startup/cutscenes.h"
#include "shell/startup/startup_jump.h"

namespace Vornhollow {

void registerShellClasses() {
    using engine::registerClass;
    // Menu framework and level events.
    registerClass<GameController>();
    registerClass<IMenuController>();
    registerClass<Singleton<MenuManager>>();
    registerClass<MenuManager>();
    registerClass<LoadingScreen>();
    registerClass<Singleton<GameManager>>();
    registerClass<GameManager>();
    // Start-up and cut-scenes.
    registerClass<logojump>();
    registerClass<splashjump>();
    registerClass<offcutscene>();
    registerClass<newsceneon>();
    registerClass<movenew>();
    registerClass<CutsceneSkip>();
    registerClass<BGMUSIC>();
    registerClass<SoldierMainMenu>();
    // Main menu and dialogs.
    registerClass<MainMenuController>();
    registerClass<SettingsMenuController>();
    registerClass<GameSettingsController>();
    registerClass<HudLayoutMenuController>();
    registerClass<ExitMenuController>();
    registerClass<LikeAndRateGameScript>();
    registerClass<PrivacyPolicy>();
    // Selection screens and level objects.
    registerClass<Baseslection>();
    registerClass<LevelSelectionController>();
    registerClass<EpisodeSelectionController>();
    registerClass<EpisodeStart>();
    registerClass<Level>();
    registerClass<LevelController>();
}

} // namespace Vornhollow
