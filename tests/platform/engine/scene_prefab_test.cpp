// Prefab instances: overrides, ids local to each instance, nesting.
#include "scene_fixture.h"

namespace scene_test {
namespace {

using engine::SceneManager;

// Loads scenes built from prefab instances and checks which value wins and where an id is looked
// up. SetUp writes one enemy prefab that refers to itself and to its child, and the tests place it
// directly or through a second prefab. A reference written inside a prefab resolves within its own
// instance, while one written in an override resolves in the file that holds the override. Most
// checks therefore compare pointers with objects found by path.
class ScenePrefabTest : public SceneTest {
protected:
    void SetUp() override {
        // write comes from the base fixture, so the base set-up has to run before the prefab is
        // written.
        SceneTest::SetUp();
        write("prefabs/Enemy.json", R"({"id": "root", "name": "Enemy", "tag": "Enemy",
          "components": [{"type": "Probe", "label": "enemy", "peer": {"ref": "gun"}, "other": {"ref": "root"}}],
          "children": [{"id": "gun", "name": "Gun", "components": [{"type": "Probe", "label": "gun"}]}]})");
    }
};

TEST_F(ScenePrefabTest, InstancesOverrideThePrefabAndKeepTheirIdsToThemselves) {
    // The scene uses the id "gun" for an object of its own and places the same prefab three times.
    // One id table shared by the scene and its instances would clash or link to the wrong object.
    write("Field.json", R"({"objects": [
      {"prefab": "prefabs/Enemy.json", "id": "e1", "name": "E1", "position": [1, 0, 0]},
      {"prefab": "prefabs/Enemy.json", "id": "e2", "name": "E2",
       "components": [{"type": "Probe", "count": 5, "other": {"ref": "target"}}, {"type": "Probe", "label": "extra"}],
       "children": [{"name": "Hat"}]},
      {"prefab": "prefabs/Enemy.json"},
      {"id": "target", "name": "Target"},
      {"id": "gun", "name": "OuterGun"},
      {"name": "Watcher", "components": [{"type": "Probe", "peer": {"ref": "e2"}, "other": {"ref": "gun"}}]}
    ]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("Field")) << SceneManager::lastError();
    Probe* e1 = probe("E1");
    Probe* e2 = probe("E2");
    ASSERT_TRUE(e1 && e2);
    EXPECT_EQ(find("E1")->tag(), "Enemy");
    EXPECT_EQ(find("E1")->transform().localPosition(), (engine::Vector3{1, 0, 0}));
    // Each instance's "gun" and "root" are its own.
    EXPECT_EQ(e1->peer.get(), probe("E1/Gun"));
    EXPECT_EQ(e2->peer.get(), probe("E2/Gun"));
    EXPECT_EQ(e1->other.get(), find("E1"));
    // An override keeps the prefab's other values and resolves ids in the scene file.
    EXPECT_EQ(e2->count, 5);
    EXPECT_EQ(e2->label, "enemy");
    EXPECT_EQ(e2->other.get(), find("Target"));
    // A second entry of the class adds a component; extra children come after the prefab's.
    const auto probes = find("E2")->getComponents<Probe>();
    // Entries are matched to the prefab's components of that class in order. The first Probe entry
    // changes the existing Probe, and the second has no counterpart, so it adds one.
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[1]->label, "extra");
    ASSERT_EQ(find("E2")->children().size(), 2u);
    EXPECT_EQ(find("E2")->children()[1]->name(), "Hat");
    // Without a name an instance takes the prefab's.
    EXPECT_TRUE(find("Enemy/Gun"));
    // The scene's "gun" is not an instance's.
    EXPECT_EQ(probe("Watcher")->peer.get(), e2);
    EXPECT_EQ(probe("Watcher")->other.get(), find("OuterGun"));
}

TEST_F(ScenePrefabTest, PrefabsNestAndTheOutermostOverrideWins) {
    // Values come from three levels: Enemy gives the label, Squad sets the count to 2 and the name
    // Leader, and Base renames only the squad itself.
    write("prefabs/Squad.json", R"({"name": "Squad", "children": [
      {"prefab": "prefabs/Enemy.json", "name": "Leader", "components": [{"type": "Probe", "count": 2}]}]})");
    write("Base.json", R"({"objects": [{"prefab": "prefabs/Squad.json", "name": "Alpha"},
                                       {"prefab": "prefabs/Squad.json", "name": "Bravo"}]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("Base")) << SceneManager::lastError();
    ASSERT_TRUE(probe("Alpha/Leader") && probe("Bravo/Leader/Gun"));
    EXPECT_EQ(probe("Alpha/Leader")->count, 2);
    EXPECT_EQ(probe("Alpha/Leader")->label, "enemy");
    // Both squads contain a "gun", so this fails if ids are local to the outer prefab file but not
    // to each nested instance.
    EXPECT_EQ(probe("Bravo/Leader")->peer.get(), probe("Bravo/Leader/Gun"));
}

TEST_F(ScenePrefabTest, AnErrorInsideAPrefabNamesThePrefabFile) {
    write("prefabs/Broken.json", R"({"name": "Thing", "components": [{"type": "Probe", "speed": "fast"}]})");
    write("Uses.json", R"({"objects": [{"prefab": "prefabs/Broken.json", "name": "Mine"}]})");
    EXPECT_FALSE(SceneManager::loadSceneNow("Uses"));
    // The message leads from the scene to the file that holds the bad value, then to the object.
    // The object is called "Mine", not "Thing", so the instance's name is already in force when
    // the prefab's components are read.
    EXPECT_EQ(SceneManager::lastError(),
              "cannot load scene \"Uses\": prefabs/Broken.json: object \"Mine\": component "
              "Probe, field \"speed\": expected a number, got \"fast\"");
}

} // namespace
} // namespace scene_test
