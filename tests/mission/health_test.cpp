/*
 * Drives the health manager and the kit pickup in a small world and reads back what the player
 * would see. The display test writes the kit's health value, lets a frame pass and compares bar
 * and text; the healing tests also watch the player's own hit points, since a heal has to reach
 * both. The last test runs the whole path, from a touched trigger to the heal and the popup. The
 * manager is wired while its object is inactive, so it wakes with its references set.
 */
#include "mission/health/health_manager.h"
#include "mission/health/health_picker_for_player.h"
#include "mission/health/health_popup_script.h"
#include "mission_fixture.h"
#include "physics/physics.h"

#include <cmath>

namespace Vornhollow::testing {

class Health : public MissionTest {
protected:
    HEalthManager* manager() {
        k = kit();
        engine::GameObject* o = object("Health", nullptr, false);
        bar = add<engine::Image>("Bar", o);
        percent = add<engine::Text>("Percent", o);
        auto* m = o->addComponent<HEalthManager>();
        m->healthbar = bar->gameObject();
        m->healthText = percent->gameObject();
        o->setActive(true);
        return m;
    }
    Kit k{};
    engine::Image* bar = nullptr;
    engine::Text* percent = nullptr;
};

TEST_F(Health, ShownTruncatedTowardZeroWithTheBarClampedAndNoNegativeText) {
    HEalthManager* m = manager();
    struct Case {
        float health;
        float fill;
        const char* text;
        float forBar;
    };
    // The fraction is cut before the division: 37.9 becomes 37 and a fill of 0.37, and -12.7
    // becomes -12, which healthValueForBar keeps as -0.12 while the bar stays at 0. At 150 the
    // text goes on to 150% but the bar stops at 1.
    const Case cases[] = {
        {100, 1, "100%", 1},          {0, 0, "0%", 0},
        {-12.7f, 0, "0%", -0.12f},    {37.9f, 0.37f, "37%", 0.37f},
        {99.9f, 0.99f, "99%", 0.99f}, {-0.5f, 0, "0%", 0},
        {150, 1, "150%", 1.5f},       {NAN, 0, "0%", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        k.health->hitPoints = c.health;
        world->runFrame();
        EXPECT_NEAR(bar->fillAmount(), c.fill, 1e-6);
        EXPECT_EQ(percent->text, c.text);
        EXPECT_NEAR(m->healthValueForBar, c.forBar, 1e-6);
        EXPECT_GE(m->healthTotal, 0);
    }
}

TEST_F(Health, AKitAddsTenAtMostToAHundredAndTheKitsPlayerKeepsIt) {
    HEalthManager* m = manager();
    auto* player = object("Player")->addComponent<fpskit::PlayerVitals>();
    world->runFrame();
    for (auto [before, after] : {std::pair{95.f, 100.f}, std::pair{100.f, 100.f}, std::pair{40.f, 50.f}}) {
        SCOPED_TRACE(before);
        // Both values start equal, so a heal that reached only one of them would show. 95 gains 5,
        // 100 gains nothing and 40 gains the full 10.
        player->hitPoints = before;
        k.health->hitPoints = before;
        m->IncrementHealth();
        EXPECT_EQ(k.health->hitPoints, after);
        EXPECT_EQ(player->hitPoints, after);
    }
    player->ApplyDamage(5);
    EXPECT_EQ(k.health->hitPoints, 45) << "the next hit counts from the healed value";
}

TEST_F(Health, AKitOnADecidedLossRaisesOnlyTheDisplay) {
    HEalthManager* m = manager();
    auto* player = object("Player")->addComponent<fpskit::PlayerVitals>();
    world->runFrame();
    player->ApplyDamage(1000);
    // 1.5 plus 10 gives 11.5, which truncates to 11%, while the dead player stays dead.
    k.health->hitPoints = 1.5f;
    m->IncrementHealth();
    world->runFrame();
    EXPECT_FLOAT_EQ(k.health->hitPoints, 11.5f);
    EXPECT_EQ(percent->text, "11%");
    EXPECT_TRUE(player->dead());
}

// A player walking into kits: only objects tagged exactly "HeathKit" are used up.
TEST_F(Health, PickupConsumesOnlyHeathKitsAndShowsThePopupForThreeSeconds) {
    HEalthManager* m = manager();
    engine::GameObject* player = object("Player");
    player->addComponent<engine::CapsuleCollider>();
    auto* body = player->addComponent<engine::Rigidbody>();
    // A kinematic body without gravity stays where the test puts it, so setPosition alone decides
    // which kit is touched.
    body->isKinematic = true;
    body->useGravity = false;
    player->addComponent<HealthPickerForPlayer>();
    auto* hud = add<HudMenuController>("HUD");
    engine::GameObject* popup = object("Popup", hud->gameObject(), false);
    popup->addComponent<HealthPopupScript>();
    hud->healthIncrementPopup = popup;
    auto kitAt = [&](const char* tag, float x) {
        engine::GameObject* o = object(tag);
        o->setTag(tag);
        o->transform().setPosition({x, 0, 0});
        o->addComponent<engine::BoxCollider>()->isTrigger = true;
        // A Ref can still be tested after its object is destroyed; a plain pointer would dangle
        // once the kit is used up.
        return engine::Ref<engine::GameObject>(o);
    };
    auto wrong = kitAt("HealthKit", 10);
    auto right = kitAt("HeathKit", 20);
    k.health->hitPoints = 50;
    player->transform().setPosition({10, 0, 0});
    world->runFrames(2);
    EXPECT_TRUE(wrong);
    EXPECT_EQ(k.health->hitPoints, 50);
    EXPECT_FALSE(popup->activeSelf());
    player->transform().setPosition({20, 0, 0});
    world->runFrames(2);
    EXPECT_FALSE(right);
    EXPECT_EQ(k.health->hitPoints, 60);
    EXPECT_TRUE(popup->activeSelf());
    // About 0.2 s have passed since the move, so this ends near 2.9 s, still inside the three
    // seconds; another 0.4 s goes past them.
    world->runFor(2.7f);
    EXPECT_TRUE(popup->activeSelf());
    world->runFor(0.4f);
    EXPECT_FALSE(popup->activeSelf());
    (void)m;
}

} // namespace Vornhollow::testing
