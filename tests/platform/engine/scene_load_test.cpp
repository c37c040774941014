// Direct scene loading: every kind of field, references, hierarchy, lifecycle order, scene
// replacement and the build list.
#include "scene_fixture.h"

namespace scene_test {
namespace {

using engine::SceneManager;
using engine::Vector3;

// Writes JSON scene files through the fixture, loads them with SceneManager and inspects the
// objects, components and journal that result. loadSceneNow has finished when it returns, so its
// effects are asserted straight away, while LoadScene only leaves a request that runFrame carries
// out at the end of the frame. Probe components write their awake, enable and destroy calls to the
// shared journal, which is how the order of lifecycle steps is compared. A failed load returns
// false and leaves its reason in lastError.
TEST_F(SceneTest, FieldsOfEveryKindAreSetAndOmittedOnesKeepTheirDefaults) {
    // A refers to "b" before B is defined, so references can only be resolved once the whole file
    // has been read.
    write("All.json", R"({"objects": [
      {"id": "a", "name": "A", "components": [{"type": "Probe",
         "count": 3, "speed": 2, "flag": true, "label": "hello", "size": [3, 4], "offset": [1, 2, 3],
         "tint": "#FF800040", "turn": [0, 90, 0], "mode": "Frantic",
         "other": {"ref": "b"}, "peer": {"ref": "b", "component": "Probe"}, "anchor": {"ref": "b"},
         "numbers": [1, 2, 3], "triple": [4, 5], "peers": [{"ref": "b"}, null]}]},
      {"id": "b", "name": "B", "components": [{"type": "Probe", "tint": [0.5, 0.25, 0]}]}
    ]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("All")) << SceneManager::lastError();
    Probe* a = probe("A");
    Probe* b = probe("B");
    // The checks below dereference both pointers, so a missing object has to end the test here.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->count, 3);
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->label, "hello");
    EXPECT_EQ(a->size, (engine::Vector2{3, 4}));
    EXPECT_EQ(a->offset, (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(a->tint.r, 1.0f);
    // Each pair of hex digits is divided by 255 and the last pair is alpha: 80 is 128 and 40 is
    // 64.
    EXPECT_NEAR(a->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(a->tint.a, 64 / 255.0f, 1e-6);
    EXPECT_NEAR(a->turn.eulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(a->mode, Probe::Mode::Frantic);
    // The same id gives three different pointers, chosen by the field: the object itself, its
    // Probe, or its transform.
    EXPECT_EQ(a->other.get(), b->gameObject());
    EXPECT_EQ(a->peer.get(), b);
    EXPECT_EQ(a->anchor.get(), &b->transform());
    EXPECT_EQ(a->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a->triple, (std::array<float, 3>{4, 5, 9})); // an array keeps the defaults beyond the list
    // The null in the list still takes a slot, so there are two entries and the second is an empty
    // reference.
    ASSERT_EQ(a->peers.size(), 2u);
    EXPECT_EQ(a->peers[0].get(), b);
    EXPECT_FALSE(a->peers[1]);
    // B gave only a colour: everything else is the constructor's.
    EXPECT_EQ(b->count, 7);
    EXPECT_EQ(b->label, "default");
    EXPECT_FLOAT_EQ(b->tint.a, 1.0f); // [r, g, b] is opaque
    EXPECT_EQ(SceneManager::activeSceneName(), "All");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), -1); // no build list
}

TEST_F(SceneTest, ObjectKeysBuildTheHierarchy) {
    // The file gives Root's layer by name, so the name must be registered before the load for it
    // to become 8. Left gives the number 5 directly and needs no registration.
    engine::Layers::setName(8, "Enemies");
    write("Tree.json", R"({"objects": [
      {"name": "Root", "tag": "Player", "layer": "Enemies", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": 2, "children": [
         {"name": "Left", "layer": 5, "active": false, "children": [{"name": "Leaf"}]},
         {"name": "Right", "scale": [1, 2, 3]}]},
      {}
    ]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("Tree")) << SceneManager::lastError();
    engine::GameObject* root = find("Root");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 8);
    EXPECT_EQ(root->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90.0f, 1e-3);
    // A single number scales all three axes, so 2 becomes (2, 2, 2); Right shows the form with one
    // number per axis.
    EXPECT_EQ(root->transform().localScale(), (Vector3{2, 2, 2}));
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_EQ(root->children()[0]->name(), "Left");
    EXPECT_EQ(root->children()[1]->name(), "Right");
    EXPECT_EQ(find("Root/Left")->layer(), 5);
    EXPECT_FALSE(find("Root/Left")->activeSelf());
    // Leaf's own flag stays true, but its inactive parent makes it inactive in the hierarchy. The
    // two flags must be kept apart so that Leaf can come back when Left is switched on.
    EXPECT_FALSE(find("Root/Left/Leaf")->activeInHierarchy());
    EXPECT_TRUE(find("Root/Left/Leaf")->activeSelf());
    EXPECT_EQ(find("Root/Right")->transform().localScale(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(find("GameObject")); // an object without a name
}

TEST_F(SceneTest, EveryFieldIsSetBeforeTheFirstAwakeAndAwakeRunsInHierarchyOrder) {
    // A's peer is defined after it; its awake must already see it.
    write("Order.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "label": "a", "peer": {"ref": "c"}}],
       "children": [{"name": "A1", "components": [{"type": "Probe", "label": "a1"}]},
                    {"name": "Off", "active": false, "components": [{"type": "Probe"}]}]},
      {"name": "B", "components": [{"type": "Probe", "enabled": false, "label": "b"}]},
      {"id": "c", "name": "C", "components": [{"type": "Probe", "label": "c"}]}
    ]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("Order")) << SceneManager::lastError();
    // Roots are woken in file order, each followed by its children, and an object's enable comes
    // directly after its own awake. "peer=C" in the first entry shows that links are in place
    // before any awake, since C itself wakes last. Off is inactive and leaves no entry at all,
    // whereas B is only a disabled component and still wakes.
    EXPECT_EQ(journal(), (std::vector<std::string>{"awake A label=a peer=C", "enable A",
                                                   "awake A/A1 label=a1 peer=none", "enable A/A1",
                                                   "awake B label=b peer=none", // disabled: no enable
                                                   "awake C label=c peer=none", "enable C"}));
    EXPECT_FALSE(probe("B")->enabled());
}

TEST_F(SceneTest, AnAwakeThatKeepsItsObjectAcrossLoadsDoesNotStopTheNextRootWaking) {
    // Manager has to come first: its awake moves it to the surviving scene while the roots are
    // still being woken. A walk by position over a list that shrinks under it would step past
    // Screen.
    write("Keep.json", R"({"objects": [
      {"name": "Manager", "components": [{"type": "Keeper"}]},
      {"name": "Screen", "components": [{"type": "Probe"}]}
    ]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("Keep"));
    EXPECT_TRUE(find("Screen")->activeInHierarchy());
    EXPECT_EQ(journal(), (std::vector<std::string>{"awake Screen label=default peer=none", "enable Screen"}));
    EXPECT_TRUE(find("Manager")->scene()->isSurviving());
}

TEST_F(SceneTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivingObjects) {
    write("build.json", R"({"scenes": ["First", "Second"]})");
    write("First.json", R"({"objects": [{"name": "Old", "components": [{"type": "Probe"}]},
                                        {"name": "Manager", "components": [{"type": "Keeper"}]}]})");
    write("Second.json", R"({"objects": [{"name": "New", "components": [{"type": "Probe"}]}]})");
    // The index is a position in the list in build.json, so 0 is "First".
    ASSERT_TRUE(SceneManager::loadSceneNow(0));
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
    // Drops the awake and enable entries of First, so that the comparison below covers only the
    // replacement.
    journal().clear();

    SceneManager::LoadScene("Second");
    EXPECT_TRUE(find("Old")); // not before the frame ends
    world_->runFrame();
    EXPECT_FALSE(find("Old"));
    EXPECT_TRUE(find("New"));
    EXPECT_TRUE(find("Manager"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
    // The old scene goes before the new one wakes.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"destroy Old", "awake New label=default peer=none", "enable New"}));

    SceneManager::LoadScene(0); // by build index
    world_->runFrame();
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    // The old scene is unloaded rather than kept beside the new one, and the scene that holds
    // surviving objects is not counted here.
    EXPECT_EQ(world_->loadedScenes().size(), 1u);
}

TEST_F(SceneTest, TheLastLoadAskedForInAFrameIsTheOneMade) {
    write("A.json", R"({"objects": [{"name": "InA"}]})");
    write("B.json", R"({"objects": [{"name": "InB"}]})");
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B");
    // Both requests are made before the frame ends, and a later request replaces the pending one
    // instead of queueing behind it.
    world_->runFrame();
    EXPECT_EQ(SceneManager::activeSceneName(), "B");
    EXPECT_FALSE(find("InA"));
}

TEST_F(SceneTest, BuildIndexOutsideTheBuildFails) {
    write("build.json", R"({"scenes": ["Only"]})");
    write("Only.json", R"({"objects": []})");
    EXPECT_FALSE(SceneManager::loadSceneNow(3));
    EXPECT_NE(SceneManager::lastError().find("build index 3 is outside the build (1 scenes)"),
              std::string::npos);
    // -1 is what activeSceneBuildIndex reports for a scene outside the build, so passing that
    // value back must fail rather than pick a scene.
    EXPECT_FALSE(SceneManager::loadSceneNow(-1));
    // The two refused loads leave the manager usable: index 0 still loads.
    EXPECT_TRUE(SceneManager::loadSceneNow(0));
}

} // namespace
} // namespace scene_test
