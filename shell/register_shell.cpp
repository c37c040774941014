#include "shell/register_shell.h"

#include "shell/baseslection.h"
#include "shell/bgmusic.h"
#include "shell/cutscenes.h"
#include "shell/episode_selection_controller.h"
#include "shell/exit_menu_controller.h"
#include "shell/game_manager.h"
#include "shell/level.h"
#include "shell/level_controller.h"
#include "shell/level_selection_controller.h"
#include "shell/like_and_rate_game_script.h"
#include "shell/loading_screen.h"
#include "shell/main_menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/privacy_policy.h"
#include "shell/scene_load_button.h"
#include "shell/settings_menu_controller.h"
#include "shell/soldier_main_menu.h"
#include "shell/startup_jump.h"

namespace Vornhollow {

void registerShellClasses() {
    using engine::registerClass;
    // Menu framework and level events.
    registerClass<GameController>();
    registerClass<IMenuController>();
    registerClass<Singleton<MenuManager>>();
    registerClass<MenuManager>();
    registerClass<LoadingScreen>();
    registerClass<SceneLoadButton>();
    registerClass<Singleton<GameManager>>();
    registerClass<GameManager>();
    // Start-up and cut-scenes.
    registerClass<logojump>();
    registerClass<splashjump>();
    registerClass<offcutscene>();
    registerClass<newsceneon>();
    registerClass<movenew>();
    registerClass<BGMUSIC>();
    registerClass<SoldierMainMenu>();
    // Main menu and dialogs.
    registerClass<MainMenuController>();
    registerClass<SettingsMenuController>();
    registerClass<ExitMenuController>();
    registerClass<LikeAndRateGameScript>();
    registerClass<PrivacyPolicy>();
    // Selection screens and level objects.
    registerClass<Baseslection>();
    registerClass<LevelSelectionController>();
    registerClass<EpisodeSelectionController>();
    registerClass<Level>();
    registerClass<LevelController>();
}

} // namespace Vornhollow
