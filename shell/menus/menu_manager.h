#pragma once
// Knows which screen is on top and moves between screens along the transitions each screen
// declares legal; overlays sub-menus on the screen below; shows the next screen after a delay
// in real time; loads scenes asynchronously behind a loading screen.
//
// The stack is the chain of previousMenu links from TopStack. The manager outlives scene
// changes while screens die with their scene, so every class test goes through
// Ref::type(), which still answers once the screen is gone.

#include "shell/menus/i_menu_controller.h"
#include "shell/singleton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AsyncOperation;
}

namespace Vornhollow {

class MenuManager : public Singleton<MenuManager> {
    VH_COMPONENT(MenuManager, Singleton<MenuManager>)
public:
    static constexpr const char* singletonName = "Singleton<MenuManager>";

    std::vector<engine::Ref<IMenuController>> MenuControllers; // configuration only
    std::vector<engine::Ref<IMenuController>> SubMenus;        // only the class of each entry counts
    engine::Ref<IMenuController> LoadingScreen;
    float SwitchMenuDelay = 0.25f; // seconds of real time
    engine::Ref<IMenuController> TopStack;

    void SwitchNextMenu(IMenuController* currentMenu, IMenuController* nextMenu);
    bool SwitchPreviousMenu(IMenuController* currentMenu);
    bool IsSubMenu(IMenuController* next) const;
    engine::Routine ActivateMenuWithDelay(engine::Ref<IMenuController> nextMenu);

    // Start the asynchronous load and return at once.
    void LoadScene(std::string levelName);
    void LoadScene(int levelNo);

    void OnSceneLoading();
    void OnSceneLoaded();
    void OnInitialize();

    static void reflect(engine::ClassBuilder<MenuManager>& c);

private:
    using LoadStart = std::function<std::shared_ptr<engine::AsyncOperation>()>;
    engine::Routine LoadAsyncScene(std::string levelName);
    engine::Routine LoadAsyncScene(int levelNo);
    // Both overloads' body: the loading screen shows from before the load starts until it is done.
    engine::Routine LoadBehindLoadingScreen(LoadStart startLoad);
};

} // namespace Vornhollow
