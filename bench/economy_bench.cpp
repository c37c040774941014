// One frame of the free-cash screen with all five offers on screen (goal: at most 5 us): each
// offer checks its counter and shows it, the screen shows the balance. First the screen alone,
// built in code; then the game's main menu scene with the screen open, everything else of the
// scene included.
#include "ads/ads.h"
#include "economy/ads_manager.h"
#include "economy/cash_screens.h"
#include "economy/free_cash_offers.h"
#include "economy/reward_manager.h"
#include "economy/rewarded_video_button.h"
#include "engine/engine.h"
#include "shell/deployment/deployment_config.h"
#include "storage/data_centre.h"
#include "ui/ui.h"

#include "load_scene.h"
#include "scratch_data.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace Vornhollow;

// Holds one benchmark's world and the global state around it. The scratch data member is built
// before the constructor body runs, so the resets and the world already have it, and it goes only
// after the destructor body has ended.
struct Fixture {
    bench::ScratchData data{"economy"};
    Fixture() {
        ads::AdSimulator::reset();
        DataCentre::resetForTests();
        DeploymentConfig::setPath(fs::path(VH_SOURCE_DIR) / "config" / "deployment.json");
        world = std::make_unique<engine::World>();
    }
    ~Fixture() {
        // The world goes first, so its components are destroyed before the ad simulator and the
        // stored data are reset beneath them.
        world.reset();
        ads::AdSimulator::reset();
        DataCentre::resetForTests();
    }
    std::unique_ptr<engine::World> world;
};

template <class T> T* add(engine::World& world, const std::string& name, engine::GameObject* parent) {
    return world.createObject(name, parent)->addComponent<T>();
}

// Builds one offer under the screen, with its watch button as a child. The popup is shared by all
// the offers and must already carry its Text, because the lookup happens here, once.
template <class T>
void addOffer(engine::World& world, engine::GameObject* screen, engine::GameObject* popup, int rewardType) {
    T* offer = add<T>(world, T::staticType().name(), screen);
    offer->FreeCashPopup = popup;
    offer->FreeCashText = popup->getComponent<engine::Text>();
    // The branch is dropped at compile time for FreeCashofOneAd, so that offer gets no counter
    // text; the other types get a Counter child of their own.
    if constexpr (!std::is_same_v<T, FreeCashofOneAd>)
        offer->AdsText = add<engine::Text>(world, "Counter", offer->gameObject());
    add<RewardedVideoButton>(world, "WatchButton", offer->gameObject())->RewardType = rewardType;
}

void BM_FreeCashScreenFrame(benchmark::State& state) {
    Fixture f;
    engine::World& world = *f.world;
    world.createObject("AdsManager")->addComponent<AdsManager>();
    world.createObject("RewardManager")->addComponent<RewardManager>();
    engine::GameObject* screen = world.createObject("FreeCash");
    FreeCashScript* script = screen->addComponent<FreeCashScript>();
    script->TotalCoinsText = add<engine::Text>(world, "Coins", screen);
    engine::GameObject* popup = world.createObject("PayoutPopup", screen);
    // Added before the addOffer calls below, which fetch this Text from the popup.
    popup->addComponent<engine::Text>();
    popup->setActive(false);
    script->FreeCashPopup = popup;
    addOffer<FreeCashofOneAd>(world, screen, popup, 6);
    addOffer<FreeCash1>(world, screen, popup, 1);
    addOffer<FreeCash2>(world, screen, popup, 2);
    addOffer<FreeCash3>(world, screen, popup, 3);
    addOffer<FreeCash4>(world, screen, popup, 4);
    world.runFor(1); // started, the video loaded
    // Set after the warm-up second, so FreeCash4's text can read "19" at the end only if a later
    // frame copied the counter to the screen.
    DataCentre::AdsIncrement50000 = 19;
    for (auto _ : state) world.runFrame();
    // Both checks come after the loop and add nothing to the measured time. A balance other than
    // 100 means the frames included a payout, not just the display.
    if (DataCentre::Coins != 100) state.SkipWithError("an offer paid");
    if (world.findFirst<FreeCash4>()->AdsText->text != "19") state.SkipWithError("the offers did not run");
}
BENCHMARK(BM_FreeCashScreenFrame);

void BM_MainMenuSceneWithFreeCashOpen(benchmark::State& state) {
    Fixture f;
    engine::SceneManager::setSceneDirectory(fs::path(VH_SOURCE_DIR) / "scenes");
    if (!bench::loadScene(state, "MainMenu")) return;
    engine::World& world = *f.world;
    // One frame starts the scene's components before the menu is asked to switch.
    world.runFrame();
    engine::GameObject* main = world.findByPath("Canvas/MainMenu");
    engine::GameObject* free = world.findByPath("Canvas/FreeCash");
    // The switch goes through the main menu's own controller rather than by activating the screen
    // directly.
    main->getComponent<IMenuController>()->SwitchNextMenu(free->getComponent<FreeCashScript>());
    world.runFor(1);
    // Tests the parents' active state too. Without this, a failed switch would time the scene with
    // the screen closed.
    if (!free->activeInHierarchy()) {
        state.SkipWithError("the free-cash screen did not open");
        return;
    }
    for (auto _ : state) world.runFrame();
}
BENCHMARK(BM_MainMenuSceneWithFreeCashOpen);

} // namespace
