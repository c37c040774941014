#include "shell/menus/menu_manager.h"

#include "engine/scene/scene_manager.h"

#include <memory>

namespace Vornhollow {

namespace {
// Exact class equality; the entry's identity, and whether it still lives, do not matter.
bool sameClass(const engine::Ref<IMenuController>& entry, const IMenuController& screen) {
    return entry.type() == &screen.type();
}

// The wait for a load, kept in a named variable by the routines: GCC 12 destroys the captures
// of a lambda built inside a co_await expression twice.
engine::WaitUntil loaded(std::shared_ptr<engine::AsyncOperation> load) {
    return engine::WaitUntil([load = std::move(load)] { return !load || load->isDone(); });
}

bool listsClass(const std::vector<engine::Ref<IMenuController>>& list, const IMenuController& screen) {
    for (const auto& entry : list)
        if (sameClass(entry, screen)) return true;
    return false;
}
} // namespace

void MenuManager::SwitchNextMenu(IMenuController* currentMenu, IMenuController* nextMenu) {
    if (!currentMenu || !nextMenu) return;
    if (!listsClass(currentMenu->LegalMenus, *nextMenu)) return;
    TopStack = nextMenu;
    nextMenu->setPreviousMenu(currentMenu);
    currentMenu->IsFocus(false);
    if (!IsSubMenu(nextMenu)) currentMenu->Deactivate();
    startRoutine(ActivateMenuWithDelay(nextMenu));
}

bool MenuManager::SwitchPreviousMenu(IMenuController* currentMenu) {
    if (!currentMenu) return false;
    IMenuController* previous = currentMenu->getPreviousMenu();
    if (!previous) return false;
    // Only the screen on top may go back, and "on top" is decided by class.
    if (!sameClass(TopStack, *currentMenu)) return false;
    TopStack = previous;
    currentMenu->Deactivate();
    currentMenu->IsFocus(false);
    startRoutine(ActivateMenuWithDelay(currentMenu->getPreviousMenu()));
    return true;
}

bool MenuManager::IsSubMenu(IMenuController* next) const {
    return next && listsClass(SubMenus, *next);
}

engine::Routine MenuManager::ActivateMenuWithDelay(engine::Ref<IMenuController> nextMenu) {
    // With no delay the target shows within the switch call itself.
    if (SwitchMenuDelay > 0) co_await engine::WaitForRealSeconds(SwitchMenuDelay);
    // A target whose scene went away meanwhile is skipped.
    if (IMenuController* menu = nextMenu.get()) {
        menu->Activate();
        menu->IsFocus(true);
    }
}

void MenuManager::LoadScene(std::string levelName) {
    startRoutine(LoadAsyncScene(std::move(levelName)));
}

void MenuManager::LoadScene(int levelNo) {
    startRoutine(LoadAsyncScene(levelNo));
}

engine::Routine MenuManager::LoadAsyncScene(std::string levelName) {
    return LoadBehindLoadingScreen([levelName] { return engine::SceneManager::LoadSceneAsync(levelName); });
}

engine::Routine MenuManager::LoadAsyncScene(int levelNo) {
    return LoadBehindLoadingScreen([levelNo] { return engine::SceneManager::LoadSceneAsync(levelNo); });
}

engine::Routine MenuManager::LoadBehindLoadingScreen(LoadStart startLoad) {
    OnSceneLoading();
    engine::WaitUntil done = loaded(startLoad());
    co_await done;
    OnSceneLoaded();
}

void MenuManager::OnSceneLoading() {
    if (IMenuController* screen = LoadingScreen.get()) screen->Activate();
}

void MenuManager::OnSceneLoaded() {
    if (IMenuController* screen = LoadingScreen.get()) screen->Deactivate();
}

void MenuManager::OnInitialize() {
    if (IMenuController* screen = TopStack.get()) screen->Activate();
}

void MenuManager::reflect(engine::ClassBuilder<MenuManager>& c) {
    c.field("MenuControllers", &MenuManager::MenuControllers)
        .field("SubMenus", &MenuManager::SubMenus)
        .field("LoadingScreen", &MenuManager::LoadingScreen)
        .field("SwitchMenuDelay", &MenuManager::SwitchMenuDelay)
        .field("TopStack", &MenuManager::TopStack)
        .method("LoadScene", static_cast<void (MenuManager::*)(std::string)>(&MenuManager::LoadScene))
        .method("LoadScene", static_cast<void (MenuManager::*)(int)>(&MenuManager::LoadScene))
        .method("OnSceneLoading", &MenuManager::OnSceneLoading)
        .method("OnSceneLoaded", &MenuManager::OnSceneLoaded)
        .method("OnInitialize", &MenuManager::OnInitialize);
}

} // namespace Vornhollow
