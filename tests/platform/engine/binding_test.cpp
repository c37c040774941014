// Binding lists: read from a scene, run in order, robust to targets that die and to lists
// changed while they run.
#include "scene_fixture.h"

namespace scene_test {
namespace {

using engine::SceneManager;

// Clears its owner's bindings from inside a binding, and destroys an object.
class Meddler : public engine::Behaviour {
    VH_COMPONENT(Meddler, engine::Behaviour)
public:
    engine::Ref<Probe> victim;
    // Runs as the first action of the very list it clears, so the victim's list is emptied and one
    // of its later targets dies while invoke is still going through it.
    void Meddle() {
        journal().push_back("Meddle");
        victim->onFire.clear();
        // Destroyed at once rather than at the end of the frame, so "destroy A/Child" reaches the
        // journal before the next binding is tried.
        engine::World::current()->destroyImmediate(victim->gameObject()->find("Child"));
    }
    static void reflect(engine::ClassBuilder<Meddler>& c) {
        c.field("victim", &Meddler::victim).method("Meddle", &Meddler::Meddle);
    }
};

class BindingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The type must be registered before a scene that names "Meddler" is loaded.
        engine::registerClass<Meddler>();
    }
};

TEST_F(BindingTest, ASceneBindingListRunsEveryActionInOrderWithItsArgument) {
    // References use the ids "a" and "b", while probe() looks objects up by name. A's bindings
    // point at "b" before it appears in the text, so a reference may lead forward.
    write("Bind.json", R"({"objects": [
      {"id": "a", "name": "A", "components": [{"type": "Probe", "onFire": [
         {"target": {"ref": "b", "component": "Probe"}, "method": "Hit"},
         {"target": {"ref": "b", "component": "Probe"}, "method": "Add", "arg": 4},
         {"target": {"ref": "a", "component": "Probe"}, "method": "Say", "arg": "hi"},
         {"target": {"ref": "a", "component": "Probe"}, "method": "Point", "arg": {"ref": "b"}},
         {"target": {"ref": "a", "component": "Probe"}, "method": "Point", "arg": null}]}]},
      {"id": "b", "name": "B", "components": [{"type": "Probe"}]}
    ]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("Bind")) << SceneManager::lastError();
    // Drops whatever loading recorded, leaving the comparison to the calls made by invoke.
    journal().clear();
    probe("A")->onFire.invoke();
    // The null argument still makes the call: Point gets no object and records "Point none A".
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"Hit B", "Add 4 B", "Say hi A", "Point B A", "Point none A"}));
}

TEST_F(BindingTest, DeadTargetsAreSkippedAndAListChangedWhileRunningFinishesItsRound) {
    write("Meddle.json", R"({"objects": [
      {"id": "a", "name": "A", "components": [{"type": "Probe", "onFire": [
         {"target": {"ref": "m", "component": "Meddler"}, "method": "Meddle"},
         {"target": {"ref": "c", "component": "Probe"}, "method": "Hit"},
         {"target": {"ref": "a", "component": "Probe"}, "method": "Hit"}]}],
       "children": [{"id": "c", "name": "Child", "components": [{"type": "Probe"}]}]},
      {"id": "m", "name": "M", "components": [{"type": "Meddler", "victim": {"ref": "a"}}]}
    ]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("Meddle")) << SceneManager::lastError();
    journal().clear();
    probe("A")->onFire.invoke();
    // The child died during the first action: its binding is skipped, the next one runs.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Meddle", "destroy A/Child", "Hit A"}));
    // The clear did take effect on the list itself, although the running round went on to "Hit A".
    EXPECT_TRUE(probe("A")->onFire.empty());
    // Skipping a dead target is silent, unlike a call that fails on its argument.
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(BindingTest, TheFieldReadsAndWritesThroughValues) {
    write("Two.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
                                      {"name": "B", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("Two"));
    Probe* a = probe("A");
    Probe* b = probe("B");
    // The first binding aims at the other probe and the second at its owner, so a copy that
    // redirected targets would show in the journal.
    a->onFire.add(b, "Add", 2);
    a->onFire.add(a, "Hit");
    const engine::FieldInfo* field = Probe::staticType().findField("onFire");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->type, engine::ValueType::Bindings);
    const engine::Value value = field->get(*a);
    // Hands A's list to B through the generic value, with no use of the member itself.
    field->set(*b, value);
    ASSERT_EQ(b->onFire.size(), 2u);
    EXPECT_EQ(b->onFire.bindings[0].target.get(), b);
    EXPECT_EQ(b->onFire.bindings[0].method, "Add");
    EXPECT_EQ(b->onFire.bindings[0].arg.toInt(), 2);
    // A binding added without an argument holds a null one.
    EXPECT_TRUE(b->onFire.bindings[1].arg.isNull());
    journal().clear();
    b->onFire.invoke();
    // Targets stay as they were in A's list: invoking B's list still hits A.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Add 2 B", "Hit A"}));
}

TEST_F(BindingTest, ABindingWhoseArgumentNoLongerFitsLogsAndTheRestStillRun) {
    write("One.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("One"));
    Probe* a = probe("A");
    // Add needs a number and "four" is none, so this binding leaves one error and no journal
    // entry.
    a->onFire.add(a, "Add", std::string("four"));
    a->onFire.add(a, "Hit");
    journal().clear();
    a->onFire.invoke();
    EXPECT_EQ(journal(), (std::vector<std::string>{"Hit A"}));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "cannot call \"Add\" on Probe of A with \"four\"");
}

} // namespace
} // namespace scene_test
