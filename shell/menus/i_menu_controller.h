#pragma once
// The base of every screen. A screen may switch forward only to screens of the classes listed
// in LegalMenus, and goes back to the screen that switched to it; MenuManager does the work.

#include "shell/levels/game_controller.h"

#include <vector>

namespace Vornhollow {

class IMenuController : public GameController {
    VH_COMPONENT(IMenuController, GameController)
public:
    // Only the class of each entry counts: an entry stands for any screen of its class.
    std::vector<engine::Ref<IMenuController>> LegalMenus;

    virtual void setPreviousMenu(IMenuController* prevMenu);
    virtual IMenuController* getPreviousMenu();
    // Shows / hides the screen's object; the screen's enable / disable work then runs.
    virtual void Activate();
    virtual void Deactivate();
    virtual void SwitchNextMenu(IMenuController* nextMenu);
    virtual void SwitchPreviousMenu();
    // Told whenever the screen gains or loses focus.
    virtual void IsFocus(bool focus);

    static void reflect(engine::ClassBuilder<IMenuController>& c);

protected:
    IMenuController() = default; // abstract: only screens are placed in scenes

    // The back key (Escape) goes back from this screen.
    void update() override;

private:
    engine::Ref<IMenuController> previousMenu;
};

} // namespace Vornhollow
