// The reward manager, the offer table and the five offers' payouts.
#include "economy/ads_manager.h"
#include "economy/cash_screens.h"
#include "economy/free_cash_offers.h"
#include "economy/free_time_controller.h"
#include "economy/offer_table.h"
#include "economy/reward_manager.h"
#include "economy/rewarded_video_button.h"
#include "economy_fixture.h"
#include "shell/menus/menu_manager.h"
#include "storage/player_prefs.h"

#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace Vornhollow::testing {
namespace {

// Drives the path from a finished rewarded video to coins. RewardManager reads RewardType, raises
// the matching counter in DataCentre and guards that offer for a while; an offer component sees
// its counter reach the threshold, pays into DataCentre::Coins, clears the counter and latches
// itself. The offer table ties both halves together with pointers to the counter, enable flag and
// guard, so tests loop over its rows instead of naming fields. Counters and coins are shared
// static state, and time moves only when a test runs frames, so the order of setting a value and
// running a frame matters.
class RewardsTest : public EconomyTest {
protected:
    // The frame lets the new manager finish its start-up before a test touches it.
    RewardManager* manager() {
        RewardManager* m = make<RewardManager>("RewardManager");
        world->runFrame();
        return m;
    }
    // Reads the raw save file as text; a file that does not exist gives an empty string.
    std::string saved() const {
        std::ifstream in(dir / "a.bin");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // An offer component with its counter text and popup.
    template <class T> T* offer(engine::Text** counter = nullptr) {
        // The object is named after the component's registered type name. The popup starts
        // inactive, so a test that finds it active knows a payout opened it.
        T* o = make<T>(T::staticType().name());
        engine::GameObject* popup = world->createObject("Popup", o->gameObject());
        popup->setActive(false);
        o->FreeCashPopup = popup;
        o->FreeCashText = popup->addComponent<engine::Text>();
        // FreeCashofOneAd gets no counter text, and for it a caller's counter pointer is left
        // untouched. The check is at compile time, so this block is not instantiated for that
        // type.
        if constexpr (!std::is_same_v<T, FreeCashofOneAd>) {
            o->AdsText =
                world->createObject("Counter", o->gameObject())->template addComponent<engine::Text>();
            if (counter) *counter = o->AdsText.get();
        }
        return o;
    }
};

TEST_F(RewardsTest, TheOfferTableNamesFiveOffersWhoseResetsAreTheManagersOperations) {
    const auto& offers = freeCashOffers();
    // Expected values in table order, with the one-video offer (type 6) first. A row added to the
    // table needs an entry in each array here, because the loop below is bounded by the table's
    // size.
    const int types[] = {6, 1, 2, 3, 4}, thresholds[] = {1, 3, 5, 10, 20};
    const int payouts[] = {1000, 2000, 5000, 15000, 50000};
    for (size_t i = 0; i < offers.size(); ++i) {
        const FreeCashOffer& o = offers[i];
        SCOPED_TRACE(o.component);
        EXPECT_EQ(o.rewardType, types[i]);
        EXPECT_EQ(o.threshold, thresholds[i]);
        EXPECT_EQ(o.payout, payouts[i]);
        // The popup text is stored apart from the payout, so a changed amount has to be changed in
        // both: 15000 must read "15000".
        EXPECT_EQ(std::to_string(o.payout), o.popupText);
        EXPECT_EQ(o.latchSeconds, i == 0 ? 1.0f : 5.0f);
        EXPECT_EQ(offerForRewardType(o.rewardType), &o);
        // The table holds its reset operations and component as names, which the compiler cannot
        // check against the classes; a rename shows up here.
        EXPECT_TRUE(RewardManager::staticType().findMethod(o.enableReset)) << o.enableReset;
        EXPECT_TRUE(RewardManager::staticType().findMethod(o.guardReset)) << o.guardReset;
        EXPECT_TRUE(engine::TypeInfo::findByName(o.component)) << o.component;
    }
    // 5 is a valid reward type, the free-time video, but it pays no coins and so has no row.
    for (int other : {0, 5, 7, -1}) EXPECT_EQ(offerForRewardType(other), nullptr);
}

// Every offer: an armed video counts once and saves; the guard blocks the next second; after it
// the offer is disarmed until armed again.
TEST_F(RewardsTest, ACountedVideoGuardsItsOfferForASecondAndDisarmsIt) {
    RewardManager* m = manager();
    for (const FreeCashOffer& o : freeCashOffers()) {
        SCOPED_TRACE(o.component);
        m->RewardType = o.rewardType;
        // The enable flag and guard are members reached through the manager, while the counter is
        // a plain pointer to shared state.
        m->*o.enable = 1;
        m->ManageAllRewards();
        EXPECT_EQ(*o.counter, 1);
        EXPECT_EQ(m->*o.guard, 1);
        // The first offer is matched by key and value, the others by a value field of 1 alone.
        // Each earlier offer has ended its pass at 2, so its counter cannot supply that 1.
        EXPECT_NE(saved().find(std::string(o.component) == "FreeCashofOneAd" ? "AdsIncrement1000 : 1"
                                                                             : std::string(" : 1 : ")),
                  std::string::npos);
        world->runFor(0.5f);
        m->ManageAllRewards(); // guarded
        EXPECT_EQ(*o.counter, 1);
        // 1.1 s since the count, just past the one-second guard. Both the guard and the enable
        // flag are back to 0 by now.
        world->runFor(0.6f);
        EXPECT_EQ(m->*o.guard, 0);
        EXPECT_EQ(m->*o.enable, 0);
        m->ManageAllRewards(); // disarmed
        EXPECT_EQ(*o.counter, 1);
        m->*o.enable = 1;
        m->ManageAllRewards();
        EXPECT_EQ(*o.counter, 2);
        // Lets the resets of the second count run out before the next offer starts.
        world->runFor(1.1f);
    }
    // Drops the values held in memory, so the 2 read next has to come from the save.
    PlayerPrefs::resetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("AdsIncrement15000"), 2);
}

TEST_F(RewardsTest, ADisarmedOfferOrAnUnknownTypeCountsNothing) {
    RewardManager* m = manager();
    m->RewardType = 1; // is2000 still 0
    m->ManageAllRewards();
    // Every offer is armed here, so the type alone must stop the count.
    for (int type : {0, 7}) {
        m->RewardType = type;
        m->is1000 = m->is2000 = m->is5000 = m->is15000 = m->is50000 = 1;
        m->ManageAllRewards();
    }
    for (const FreeCashOffer& o : freeCashOffers()) EXPECT_EQ(*o.counter, 0) << o.component;
    // Saving creates the file, so its absence shows that no call got as far as a save.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.bin"));
}

TEST_F(RewardsTest, TheFreeTimeVideoResumesThePausedGameOncePerThreeSeconds) {
    RewardManager* m = manager();
    m->RewardType = 5;
    engine::Time::setTimeScale(0);
    m->ManageAllRewards();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Half speed is a marker: a call that resumes the game sets 1, so a scale still at 0.5 means
    // the call was blocked. It also halves game time, making each 0.1 s frame worth 0.05 s.
    engine::Time::setTimeScale(0.5f);
    world->runFrames(59); // 2.95 s of game time
    m->ManageAllRewards();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // 61 frames make 3.05 s of game time, past the three-second guard, which therefore runs on
    // scaled time.
    world->runFrames(2);
    EXPECT_EQ(m->abFreeTime, 0);
    m->ManageAllRewards();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(RewardsTest, InstanceFindsAManagerByTypeAndALaterOneDestroysItself) {
    EXPECT_EQ(RewardManager::Instance(), nullptr);
    RewardManager* first = manager();
    EXPECT_EQ(RewardManager::Instance(), first);
    EXPECT_EQ(first->gameObject()->scene(), &world->survivingScene());
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> copy = make<RewardManager>("Copy")->gameObject();
    world->runFrame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(RewardManager::Instance(), first);
}

// Each offer pays at its threshold and not below it, once, and shows the amount.
TEST_F(RewardsTest, EachOfferPaysOnceAtItsThreshold) {
    OfferComponent* components[] = {offer<FreeCashofOneAd>(), offer<FreeCash1>(), offer<FreeCash2>(),
                                    offer<FreeCash3>(), offer<FreeCash4>()};
    for (OfferComponent* c : components) {
        const FreeCashOffer& o = c->offer();
        SCOPED_TRACE(o.component);
        // Taken anew for each offer, since the balance keeps the earlier payouts.
        const int coins = DataCentre::Coins;
        *o.counter = o.threshold - 1;
        world->runFrame();
        EXPECT_EQ(DataCentre::Coins, coins);
        EXPECT_FALSE(c->FreeCashPopup->activeSelf());
        *o.counter = o.threshold;
        world->runFrame();
        // The first frame pays; the second would expose a repeat payment.
        world->runFrame();
        EXPECT_EQ(DataCentre::Coins, coins + o.payout);
        EXPECT_EQ(*o.counter, 0);
        EXPECT_EQ(c->ad, 1);
        EXPECT_TRUE(c->FreeCashPopup->activeSelf());
        EXPECT_EQ(c->FreeCashText->text, o.popupText);
        PlayerPrefs::resetForTests();
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), coins + o.payout);
    }
}

// A balance near the top of the range takes the largest payout by stopping at the top.
TEST_F(RewardsTest, APayoutSaturatesTheBalanceInsteadOfWrapping) {
    OfferComponent* c = offer<FreeCash4>();
    // Only 3647 below the largest int, so a payout of 50000 would overshoot by 46353.
    DataCentre::Coins = 2147480000;
    *c->offer().counter = c->offer().threshold;
    world->runFrame();
    world->runFrame();
    EXPECT_EQ(DataCentre::Coins, std::numeric_limits<int>::max());
    PlayerPrefs::resetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), std::numeric_limits<int>::max());
}

TEST_F(RewardsTest, ACounterAtItsThresholdWhileLatchedPaysWhenTheLatchIsReleased) {
    engine::Text* counter = nullptr;
    offer<FreeCash1>(&counter);
    FreeCashofOneAd* one = offer<FreeCashofOneAd>();
    DataCentre::AdsIncrement2000 = 3;
    DataCentre::AdsIncrement1000 = 1;
    world->runFrame();
    // The starting balance is 100, and both offers pay in the same frame.
    EXPECT_EQ(DataCentre::Coins, 100 + 2000 + 1000);
    // Both counters are refilled while the latches from that payout still hold.
    DataCentre::AdsIncrement2000 = 3;
    DataCentre::AdsIncrement1000 = 1;
    clearLog();
    world->runFrames(8); // 0.8 s after the payout: both still latched
    EXPECT_EQ(DataCentre::Coins, 3100);
    EXPECT_EQ(counter->text, "3");
    EXPECT_EQ(logged("jnjnjnjnnj"), 16); // both log in every frame at the threshold
    world->runFrames(2);                 // the one-video offer's latch is released after 1 s
    EXPECT_EQ(DataCentre::Coins, 4100);
    // The latch is set again because the release was followed at once by a second payout.
    EXPECT_EQ(one->ad, 1);
    // 4.8 s after the first payout. The one-video offer's latch has run out again, but its counter
    // is 0, so nothing is added.
    world->runFrames(38);
    EXPECT_EQ(DataCentre::Coins, 4100);
    world->runFrames(2); // 5 s
    EXPECT_EQ(DataCentre::Coins, 6100);
    EXPECT_EQ(counter->text, "0");
}

// FreeCash1, FreeCash2 and FreeCashofOneAd check after the delayed calls of the frame, FreeCash3
// and FreeCash4 in the ordinary per-frame step, before them.
class RaiseCounters : public engine::Behaviour {
    VH_COMPONENT(RaiseCounters, engine::Behaviour)
public:
    // Called by name through invoke, hence the reflected method below. It fills all the counters
    // at one point within a frame.
    void Raise() {
        for (const FreeCashOffer& o : freeCashOffers()) *o.counter = o.threshold;
    }
    static void reflect(engine::ClassBuilder<RaiseCounters>& c) { c.method("Raise", &RaiseCounters::Raise); }
};

TEST_F(RewardsTest, LateOffersPayInTheFrameACounterIsRaisedTheOthersInTheNext) {
    engine::registerClass<RaiseCounters>();
    OfferComponent* components[] = {offer<FreeCashofOneAd>(), offer<FreeCash1>(), offer<FreeCash2>(),
                                    offer<FreeCash3>(), offer<FreeCash4>()};
    // The delay is shorter than one 0.1 s frame, so the call falls inside the first frame.
    make<RaiseCounters>("Raise")->invoke("Raise", 0.05f);
    world->runFrame();
    for (OfferComponent* c : components) {
        // Types 1, 2 and 6 are the late checkers. The latch ad serves as the sign of a payout, and
        // even the shortest latch, 1 s, outlasts both frames.
        const bool late = c->offer().rewardType <= 2 || c->offer().rewardType == 6;
        EXPECT_EQ(c->ad, late ? 1 : 0) << c->offer().component;
    }
    world->runFrame();
    for (OfferComponent* c : components) EXPECT_EQ(c->ad, 1) << c->offer().component;
}

TEST_F(RewardsTest, CoinScreensShowTheBalanceEveryFrameAndThePopupCloses) {
    FreeCashScript* free = make<FreeCashScript>("FreeCash");
    CashStoreScript* store = make<CashStoreScript>("CashStore");
    free->TotalCoinsText = world->createObject("Coins", free->gameObject())->addComponent<engine::Text>();
    store->TotalCoinsText = world->createObject("Coins", store->gameObject())->addComponent<engine::Text>();
    free->FreeCashPopup = world->createObject("Popup", free->gameObject());
    DataCentre::Coins = 4321;
    world->runFrame();
    EXPECT_EQ(free->TotalCoinsText->text, "4321");
    EXPECT_EQ(store->TotalCoinsText->text, "4321");
    free->CloseFreeCashPopup();
    EXPECT_FALSE(free->FreeCashPopup->activeSelf());
    engine::Input::pressKey(engine::KeyCode::Escape); // no back key: nothing to go back to anyway
    world->runFrame();
    EXPECT_TRUE(free->gameObject()->activeSelf());
}

TEST_F(RewardsTest, FreeTimeFreezesTheGameUntilItsVideoIsCountedOrItIsSkipped) {
    RewardManager* rewards = manager();
    MenuManager* menus = make<MenuManager>("MenuManager");
    // With no delay the menu switch is complete when SkipButton returns, so the checks after it
    // need no frame.
    menus->SwitchMenuDelay = 0;
    // Created inactive so that its fields are set before activation, which is what freezes the
    // game and clears ab.
    FreeTimeController* popup = make<FreeTimeController>("FreeTime", false);
    // Any screen class serves as the level-failed screen here.
    CashStoreScript* failed = make<CashStoreScript>("LevelFailed", false);
    popup->levelfailController = failed;
    popup->LegalMenus.push_back(failed);
    popup->ab = 1;
    popup->gameObject()->setActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(popup->ab, 0);

    popup->WatchVideo();
    EXPECT_EQ(rewards->RewardType, 5);
    world->runFor(1);
    EXPECT_EQ(engine::Time::timeScale(), 0); // nothing resumes before the video is counted
    rewards->ManageAllRewards();
    EXPECT_EQ(engine::Time::timeScale(), 1);

    popup->SkipButton();
    // The scale was 1 just before, so skipping itself freezes the game again for the level-failed
    // screen.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(failed->gameObject()->activeSelf());
    EXPECT_EQ(menus->TopStack.get(), failed);
}

// The watch button's road, where a reset due from an earlier count meets a later video.
TEST_F(RewardsTest, AVideoStartedWithinASecondOfACountStillCountsWhenWatchedAfterTheGuard) {
    make<AdsManager>("AdsManager");
    RewardManager* rewards = manager();
    ads::AdSimulator::loadSeconds = 0.1f;
    RewardedVideoButton* button = make<RewardedVideoButton>("Watch"); // asks for a video
    button->RewardType = 1;
    // A failed ASSERT in here leaves only the lambda, not the whole test.
    auto watch = [&](bool toEnd) {
        // Longer than the 0.1 s load time, so a video is ready when the button is pressed.
        world->runFor(0.2f); // loaded
        button->Watch();
        world->runFrame();
        ASSERT_STREQ(ads::AdSimulator::showing(), "rewarded");
        toEnd ? ads::AdSimulator::WatchToEnd() : ads::AdSimulator::Close();
        world->runFrame();
    };
    watch(true);
    EXPECT_EQ(DataCentre::AdsIncrement2000, 1);
    world->runFor(0.2f);
    button->Watch(); // at 0.5 s: the resets of the first count are due at 1.3 s
    ASSERT_EQ(rewards->is2000, 1);
    // The second video is still showing while the first count's resets fire and clear the flag
    // that Watch had set.
    world->runFor(1.5f);
    EXPECT_EQ(rewards->is2000, 0);
    ads::AdSimulator::WatchToEnd();
    world->runFrame();
    // Finishing the video counts although is2000 was 0 beforehand, so the finishing path must not
    // depend on the flag set by Watch.
    EXPECT_EQ(DataCentre::AdsIncrement2000, 2);
    watch(false); // closed early: nothing counted, the offer disarmed
    EXPECT_EQ(DataCentre::AdsIncrement2000, 2);
    // Only about half a second has passed since the second count, so its one-second reset is not
    // yet due; the early close did the disarming.
    EXPECT_EQ(rewards->is2000, 0);
}

} // namespace
} // namespace Vornhollow::testing
