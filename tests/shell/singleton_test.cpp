/*
 * Checks the single-instance rule that MenuManager and GameManager share, and the class names that
 * can be looked up at run time. The first component of a class becomes its Instance and is moved
 * to the surviving scene; a later one is removed together with its object. Once the serving
 * instance is destroyed, its place is free for the next.
 */
#include "shell_fixture.h"

namespace Vornhollow::testing {

using SingletonRule = ShellTest;

TEST_F(SingletonRule, FirstInstanceServesAndSurvivesLaterDuplicateDestroysItsWholeObject) {
    EXPECT_EQ(MenuManager::Instance(), nullptr);
    MenuManager* first = makeManager(0.5f);
    EXPECT_EQ(MenuManager::Instance(), first);
    EXPECT_TRUE(first->gameObject()->scene()->isSurviving());

    // A later scene brings its own manager, under a root with other objects.
    engine::GameObject* root = world->createObject("SceneRoot");
    engine::GameObject* holder = world->createObject("Manager", root);
    engine::GameObject* child = world->createObject("Loading", holder);
    // These references read as empty once their objects are destroyed, so they can be tested after
    // the frame; the plain pointers could not.
    engine::Ref<engine::GameObject> rootRef(root), holderRef(holder), childRef(child);
    holder->addComponent<MenuManager>();
    EXPECT_EQ(MenuManager::Instance(), first);
    // The duplicate's object is gone after this frame. The check before it shows that the first
    // manager serves even while the duplicate still exists.
    world->runFrame();
    EXPECT_FALSE(holderRef) << "the duplicate's object goes";
    EXPECT_FALSE(childRef) << "with everything under it";
    EXPECT_TRUE(rootRef) << "but not its parent";
    EXPECT_EQ(MenuManager::Instance(), first);
}

TEST_F(SingletonRule, EachClassHasItsOwnInstanceAndADestroyedOneCountsAsEmpty) {
    MenuManager* menus = makeManager(0);
    GameManager* events = world->createObject("GameManager")->addComponent<GameManager>();
    EXPECT_EQ(MenuManager::Instance(), menus);
    EXPECT_EQ(GameManager::Instance(), events);

    world->destroyImmediate(events->gameObject());
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // Taken as the new instance and not as a duplicate, because the destroyed one no longer holds
    // the place.
    GameManager* next = world->createObject("GameManager2")->addComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), next);
}

TEST_F(SingletonRule, ClassesAreRegisteredForSceneFiles) {
    // The lookup goes by the exact text, so renaming one of these classes without changing the
    // list fails here.
    for (const char* name :
         {"MenuManager", "GameManager", "LoadingScreen", "Baseslection", "logojump", "splashjump",
          "offcutscene", "newsceneon", "movenew", "LevelController", "Level", "LikeAndRateGameScript",
          "PrivacyPolicy", "SettingsMenuController", "ExitMenuController", "EpisodeSelectionController",
          "LevelSelectionController", "SoldierMainMenu"}) {
        const engine::TypeInfo* type = engine::TypeInfo::findByName(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->canCreate()) << name;
    }
    const engine::TypeInfo* screen = engine::TypeInfo::findByName("IMenuController");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->canCreate()) << "the screen base is abstract";
    // The template base is registered as well, under its full name with the argument, and
    // MenuManager is linked to it.
    EXPECT_TRUE(engine::TypeInfo::findByName("MenuManager")
                    ->isA(*engine::TypeInfo::findByName("Singleton<MenuManager>")));
    // Methods are also found by their exact spelling, so this name has to stay as it is.
    EXPECT_NE(engine::TypeInfo::findByName("logojump")->findMethod("splashjum"), nullptr);
}

} // namespace Vornhollow::testing
