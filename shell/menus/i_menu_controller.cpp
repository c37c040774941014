/*
 * Gives menu screens their shared behaviour: a screen shows or hides its own object, remembers the
 * screen to go back to, and passes every switch to MenuManager with itself as the starting point.
 * The back key takes the same path as a direct call of SwitchPreviousMenu.
 */
#include "shell/menus/i_menu_controller.h"

#include "input/input.h"
#include "shell/menus/menu_manager.h"

namespace Vornhollow {

namespace {
// Logs the action that failed when there is no manager; callers test the result, so the switch
// then does nothing.
MenuManager* manager(const char* action) {
    MenuManager* m = MenuManager::Instance();
    if (!m) engine::Log::error(std::string("no MenuManager in the scene for ") + action);
    return m;
}
} // namespace

void IMenuController::setPreviousMenu(IMenuController* prevMenu) {
    previousMenu = prevMenu;
}

IMenuController* IMenuController::getPreviousMenu() {
    return previousMenu.get();
}

void IMenuController::Activate() {
    gameObject()->setActive(true);
}

void IMenuController::Deactivate() {
    gameObject()->setActive(false);
}

void IMenuController::SwitchNextMenu(IMenuController* nextMenu) {
    if (MenuManager* m = manager("SwitchNextMenu")) m->SwitchNextMenu(this, nextMenu);
}

void IMenuController::SwitchPreviousMenu() {
    if (MenuManager* m = manager("SwitchPreviousMenu")) m->SwitchPreviousMenu(this);
}

// Empty so that screens with no interest in focus need not override it.
void IMenuController::IsFocus(bool /*focus*/) {}

void IMenuController::update() {
    // The call is virtual, so a screen overriding SwitchPreviousMenu changes the back key too. One
    // that overrides update must call this version to keep the key working.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) SwitchPreviousMenu();
}

void IMenuController::reflect(engine::ClassBuilder<IMenuController>& c) {
    c.field("LegalMenus", &IMenuController::LegalMenus)
        .method("SwitchNextMenu", &IMenuController::SwitchNextMenu)
        .method("SwitchPreviousMenu", &IMenuController::SwitchPreviousMenu)
        .method("setPreviousMenu", &IMenuController::setPreviousMenu)
        .method("Activate", &IMenuController::Activate)
        .method("Deactivate", &IMenuController::Deactivate)
        .method("IsFocus", &IMenuController::IsFocus);
}

} // namespace Vornhollow
