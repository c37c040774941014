// References to destroyed targets, the queries over loaded scenes, and objects kept across loads.
#include <gtest/gtest.h>

#include "engine/engine.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class QueryBase : public Behaviour {
    VH_COMPONENT(QueryBase, Behaviour)
};
// Derives from QueryBase, so a query for the base must find it while an exact lookup of the base
// must not.
class QueryDerived : public QueryBase {
    VH_COMPONENT(QueryDerived, QueryBase)
};
class QueryOther : public Behaviour {
    VH_COMPONENT(QueryOther, Behaviour)
};
// Leaves an object behind in its own scene while that scene is being unloaded.
class QueryLitterer : public Behaviour {
    VH_COMPONENT(QueryLitterer, Behaviour)
protected:
    // No scene is named, so the new object goes to the world's active scene, which is the one
    // being unloaded in the test that uses this.
    void onDestroy() override { World::current()->createObject("Litter"); }
};

// Notes, as it is disabled, how many QueryBase components a query still finds.
std::vector<size_t> witnessed;
class QueryWitness : public Behaviour {
    VH_COMPONENT(QueryWitness, Behaviour)
protected:
    void onDisable() override { witnessed.push_back(World::current()->findAll<QueryBase>().size()); }
};

// Turns components into the paths of their objects, so an expected result can be written as a list
// of names and a mismatch prints readably. An object with two matching components appears twice.
template <class T> std::vector<std::string> names(const std::vector<T*>& found) {
    std::vector<std::string> out;
    for (T* c : found) out.push_back(c->gameObject()->path());
    return out;
}
using Names = std::vector<std::string>;

class Queries : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
    }
    GameObject* make(const char* name, GameObject* parent = nullptr, Scene* scene = nullptr) {
        return world.createObject(name, parent, scene);
    }
    // Built anew for each test, since the framework creates a fresh fixture every time; scenes and
    // objects never carry over.
    World world;
};

TEST_F(Queries, RefsToDestroyedTargetsReadEmptyButKeepTheirClass) {
    GameObject* o = make("O");
    auto* d = o->addComponent<QueryDerived>();
    Ref<QueryBase> asBase(d);
    Ref<QueryDerived> exact(d);
    Ref<GameObject> object(o);
    EXPECT_EQ(asBase.get(), d);
    EXPECT_TRUE(asBase == exact.get());
    // destroy only marks the object, so references stay valid until runFrame completes the frame.
    // Code later in the same frame can still reach the target.
    world.destroy(o);
    EXPECT_TRUE(asBase); // destroyed at the end of the frame
    world.runFrame();
    // Copied after the target has gone, to show that a copy of an empty reference also keeps the
    // class it once pointed to.
    Ref<QueryBase> copy = asBase;
    for (const Ref<QueryBase>* r : {&asBase, &copy}) {
        EXPECT_FALSE(*r);
        EXPECT_EQ(r->get(), nullptr);
        EXPECT_EQ(r->type(), &QueryDerived::staticType()); // the exact class, not the reference's
    }
    EXPECT_FALSE(object);
    EXPECT_EQ(Ref<QueryBase>().type(), nullptr);

    auto* other = make("P")->addComponent<QueryOther>();
    Ref<QueryOther> gone(other);
    // Unlike destroy, this ends the component without waiting for the frame, so the reference
    // reads empty straight away.
    world.destroyImmediate(other);
    EXPECT_FALSE(gone);                                // at once
    EXPECT_EQ(Ref<QueryOther>(other).type(), nullptr); // a reference made after the end is plain empty
}

TEST(Refs, MayOutliveTheWorld) {
    Ref<QueryOther> r;
    {
        // The inner scope destroys the world, and the component with it, while r lives on. Reading
        // the reference afterwards must not touch the world's memory.
        World inner;
        r = Ref<QueryOther>(inner.createObject("O")->addComponent<QueryOther>());
    }
    EXPECT_FALSE(r);
    EXPECT_EQ(r.type(), &QueryOther::staticType());
}

// Results come scene by scene in load order, with the surviving scene last, and depth first inside
// each scene. Creation order plays no part: E is created first but listed after the whole first
// scene, and C is created after D but follows its parent B. D is inactive and is left out.
TEST_F(Queries, FindClassOrSubclassAcrossScenesInHierarchyOrder) {
    Scene& second = world.createScene("Second");
    make("E", nullptr, &second)->addComponent<QueryDerived>(); // created first, its scene loads later
    GameObject* a = make("A");
    a->addComponent<QueryDerived>();
    GameObject* b = make("B");
    b->addComponent<QueryBase>();
    GameObject* d = make("D");
    d->addComponent<QueryBase>();
    d->setActive(false);
    make("C", b)->addComponent<QueryDerived>();
    GameObject* s = make("S");
    s->addComponent<QueryBase>();
    s->keepAcrossLoads(); // the surviving scene comes last

    EXPECT_EQ(names(world.findAll<QueryBase>()), Names({"A", "B", "B/C", "E", "S"}));
    EXPECT_EQ(names(world.findAll<QueryDerived>()), Names({"A", "B/C", "E"}));
    EXPECT_EQ(world.findFirst<QueryBase>()->gameObject(), a);
    Names visited;
    world.forEach<QueryDerived>([&](QueryDerived& c) { visited.push_back(c.gameObject()->name()); });
    EXPECT_EQ(visited, Names({"A", "C", "E"}));

    a->setActive(false);
    // Switching A off hides its component from queries without destroying it, so the first match
    // becomes B.
    EXPECT_EQ(world.findFirst<QueryBase>()->gameObject(), b);
    a->setActive(true);
    world.findByPath("B/C")->setParent(a); // the order follows the hierarchy as it is now
    EXPECT_EQ(names(world.findAll<QueryBase>()), Names({"A", "A/C", "B", "E", "S"}));
    // Only the component goes. A stays as the parent, so C is still listed under the path A/C.
    world.destroyImmediate(a->getComponent<QueryDerived>());
    EXPECT_EQ(names(world.findAll<QueryDerived>()), Names({"A/C", "E"}));
    EXPECT_EQ(world.findFirst<QueryOther>(), nullptr);
}

// A callback run while an object goes inactive or is destroyed already sees the object's
// components gone, the later ones on it not yet notified included.
TEST_F(Queries, CallbacksOfADeactivationSeeTheirObjectGone) {
    make("Outside")->addComponent<QueryBase>();
    for (bool destroy : {false, true}) {
        GameObject* root = make("Root");
        root->addComponent<QueryWitness>();
        root->addComponent<QueryDerived>(); // after the witness on the same object
        ASSERT_EQ(world.findAll<QueryBase>().size(), 2u);
        witnessed.clear();
        if (destroy) {
            world.destroyImmediate(root);
        } else {
            root->setActive(false);
            EXPECT_EQ(world.findFirst<QueryDerived>(), nullptr);
            root->setActive(true);
            EXPECT_EQ(world.findAll<QueryBase>().size(), 2u) << "active again";
            world.destroyImmediate(root);
            witnessed.erase(witnessed.begin() + 1); // the destroy's, seen in the other pass
        }
        EXPECT_EQ(witnessed, std::vector<size_t>{1}) << (destroy ? "destroyed" : "deactivated");
        EXPECT_EQ(world.findAll<QueryBase>().size(), 1u);
    }
}

// A walk keeps to what was active when it began, however callbacks nested in it change that:
// here the first visit of the outer walk runs two inner walks, each of which wakes one object
// and puts another to sleep.
TEST_F(Queries, WalksVisitWhatWasActiveWhenEachBegan) {
    GameObject* o[5];
    for (int i = 0; i < 5; ++i) {
        o[i] = make(("O" + std::to_string(i)).c_str());
        o[i]->addComponent<QueryBase>();
    }
    o[1]->setActive(false);
    o[3]->setActive(false);
    Names outer, inner;
    world.forEachActiveAtStart<QueryBase>([&](QueryBase& c) {
        outer.push_back(c.gameObject()->name());
        if (outer.size() > 1) return;
        for (const int wake : {1, 3}) {
            const int sleep = wake + 1;
            world.forEachActiveAtStart<QueryBase>([&](QueryBase& d) {
                inner.push_back(d.gameObject()->name());
                if (d.gameObject() != o[0]) return;
                o[wake]->setActive(true);
                o[sleep]->setActive(false);
                world.destroyImmediate(o[0]->getComponent<QueryBase>());
                o[0]->addComponent<QueryBase>(); // a new one is not in any walk
            });
        }
    });
    EXPECT_EQ(outer, Names({"O0", "O2", "O4"})) << "what was active as it began, still";
    EXPECT_EQ(inner, Names({"O0", "O2", "O4", "O0", "O1", "O4"}));
    Names after;
    world.forEachActiveAtStart<QueryBase>([&](QueryBase& c) { after.push_back(c.gameObject()->name()); });
    EXPECT_EQ(after, Names({"O0", "O1", "O3"}));
}

TEST_F(Queries, ExactClassOrSubclassOnOneObject) {
    GameObject* o = make("O");
    auto* d = o->addComponent<QueryDerived>();
    EXPECT_EQ(o->getComponent<QueryBase>(), d);
    // The object carries a QueryDerived, which getComponent accepts as a QueryBase; the exact
    // lookup compares the class itself and finds nothing.
    EXPECT_EQ(o->getComponentExact(QueryBase::staticType()), nullptr);
    EXPECT_EQ(o->getComponentExact(QueryDerived::staticType()), d);
    EXPECT_TRUE(d->type().isA(QueryBase::staticType()));
    EXPECT_FALSE(QueryBase::staticType().isA(QueryDerived::staticType()));
}

TEST_F(Queries, ComponentInChildrenIsDepthFirstOverActiveDescendants) {
    GameObject* root = make("R");
    GameObject* x = make("X", root);
    x->addComponent<QueryOther>();
    x->setActive(false);
    GameObject* y = make("Y", root);
    make("Z", y)->addComponent<QueryOther>();
    make("W", root)->addComponent<QueryOther>();
    // Z is found before W although it sits one level deeper, because Y's whole subtree is searched
    // before the next sibling. X comes first in order but is inactive, so it is found only when
    // the argument asks for inactive objects too.
    EXPECT_EQ(root->getComponentInChildren<QueryOther>()->gameObject()->path(), "R/Y/Z");
    EXPECT_EQ(root->getComponentInChildren<QueryOther>(true)->gameObject()->path(), "R/X");
    EXPECT_EQ(names(root->getComponentsInChildren<QueryOther>()), Names({"R/Y/Z", "R/W"}));
    EXPECT_EQ(x->getComponentInChildren<QueryOther>(), nullptr); // itself inactive
}

TEST_F(Queries, TagsAndPaths) {
    GameObject* canvas = make("Canvas");
    GameObject* menu = make("MainMenu", canvas);
    GameObject* play = make("Play", menu);
    GameObject* hidden = make("Hidden");
    hidden->setTag("GameMaster");
    hidden->setActive(false);
    menu->setTag("GameMaster");
    play->setTag("GameMaster");
    // Tag lookup skips inactive objects and follows the hierarchy: Hidden carries the tag but is
    // switched off, and Play, nested in the menu, comes after it.
    EXPECT_EQ(world.findWithTag("GameMaster"), menu);
    EXPECT_EQ(world.findAllWithTag("GameMaster"), (std::vector<GameObject*>{menu, play}));
    EXPECT_EQ(world.findWithTag("HeathKit"), nullptr);
    menu->setActive(false);
    // Play was never switched off itself, but an inactive parent makes it inactive in the
    // hierarchy, so no tagged object is left to find.
    EXPECT_EQ(world.findWithTag("GameMaster"), nullptr);

    EXPECT_EQ(world.findByPath("Canvas/MainMenu/Play"), play); // inactive ones too
    EXPECT_EQ(world.activeScene().findRoot("Hidden"), hidden);
    EXPECT_EQ(play->path(), "Canvas/MainMenu/Play");
    // A path must name every level; Play is not a direct child of Canvas, so leaving out MainMenu
    // finds nothing.
    EXPECT_EQ(world.findByPath("Canvas/Play"), nullptr);
    canvas->keepAcrossLoads();
    // The path search covers the surviving scene as well as the loaded ones, so moving the root
    // there does not change the answer.
    EXPECT_EQ(world.findByPath("Canvas/MainMenu/Play"), play);
}

TEST_F(Queries, KeptObjectsSurviveASceneUnload) {
    Scene& first = world.activeScene();
    GameObject* keeper = make("Keeper");
    GameObject* child = make("Child", keeper);
    child->addComponent<QueryOther>();
    // Stays in the scene to be unloaded, and its onDestroy adds one more object while the unload
    // is running.
    make("Local")->addComponent<QueryLitterer>();
    child->keepAcrossLoads(); // moves its whole root
    EXPECT_TRUE(keeper->scene()->isSurviving());
    EXPECT_TRUE(child->scene()->isSurviving());
    Scene& next = world.createScene("Next");
    world.unloadScene(first); // still the active scene: the litter lands in it
    EXPECT_EQ(&world.activeScene(), &next);
    world.runFrame();
    // Just Keeper and Child remain.
    EXPECT_EQ(world.objectCount(), 2u); // the litter went with its scene
    EXPECT_EQ(names(world.findAll<QueryOther>()), Names({"Keeper/Child"}));
    EXPECT_EQ(world.loadedScenes(), (std::vector<Scene*>{&next}));
}

// The order is kept as the hierarchy changes, not walked again: after every kind of change, in
// tight spots that run out of keys too, a query must match a walk of the hierarchy as it is.
TEST_F(Queries, TheOrderFollowsEveryChangeOfTheHierarchy) {
    // The reference answer, built from scratch by a plain recursive walk over loaded scenes and
    // then the surviving one. Inactive branches are cut at the top, and a path is added once per
    // matching component. The lambda receives itself as self because it cannot refer to itself by
    // name.
    auto walk = [&] {
        Names out;
        auto visit = [&](auto& self, GameObject& o) -> void {
            if (!o.activeInHierarchy()) return;
            for (Component* c : o.components())
                if (c->type().isA(QueryBase::staticType())) out.push_back(o.path());
            for (GameObject* child : o.children()) self(self, *child);
        };
        for (Scene* scene : world.loadedScenes())
            for (GameObject* root : scene->roots()) visit(visit, *root);
        for (GameObject* root : world.survivingScene().roots()) visit(visit, *root);
        return out;
    };
    std::vector<GameObject*> objects;
    std::vector<Scene*> scenes{&world.activeScene()};
    uint64_t state = 12345;
    auto pick = [&](size_t n) { // a small fixed generator: the same run every time
        // The top bits are used because the low bits of such a generator repeat in short cycles. n
        // must not be zero, or the remainder is undefined.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<size_t>((state >> 33) % n);
    };
    int name = 0;
    for (int step = 0; step < 3000; ++step) {
        // Runs before the step does anything, so destroyed objects leave the list before a later
        // runFrame frees them. Moving it after that call would read freed memory.
        std::erase_if(objects, [](GameObject* o) { return o->destroyed(); });
        const size_t what = pick(100);
        // The check for an empty list also keeps pick from being called with zero.
        GameObject* some = objects.empty() ? nullptr : objects[pick(objects.size())];
        if (what < 55 || !some) { // mostly new objects, many under the first few: a crowded spot
            // When an object was picked, two values of what in three choose a parent among the
            // first four objects, which crowds new children into the same few places. The rest go
            // under the picked object, and values below 10 make a root.
            GameObject* parent = some && what % 3 ? objects[pick(std::min<size_t>(objects.size(), 4))] : some;
            if (what < 10) parent = nullptr;
            GameObject* o = make(("O" + std::to_string(name++)).c_str(), parent, scenes[pick(scenes.size())]);
            o->addComponent<QueryBase>();
            // Some objects carry two matching components and must then be listed twice, side by
            // side.
            if (what % 4 == 0) o->addComponent<QueryDerived>();
            objects.push_back(o);
        } else if (what < 70) {
            world.destroyImmediate(some);
        } else if (what < 80) {
            GameObject* parent = objects[pick(objects.size())];
            // Hanging an object beneath its own descendant would close a loop, so in that case it
            // becomes a root instead.
            some->setParent(parent->isChildOf(some) ? nullptr : parent);
        } else if (what < 84) {
            some->keepAcrossLoads();
        } else if (what < 88) {
            scenes.push_back(&world.createScene("S" + std::to_string(step)));
        } else if (what < 92) {
            some->addComponent<QueryDerived>();
        } else if (what < 96) {
            // An object may lose its last matching component here. It then stays in the hierarchy
            // but has to vanish from the query.
            if (auto* c = some->getComponent<QueryBase>()) world.destroyImmediate(c);
        } else {
            world.runFrame(); // frees what was destroyed
        }
        // Comparing at intervals lets several changes pile up between queries and keeps the full
        // walks affordable.
        if (step % 7 == 0) {
            ASSERT_EQ(names(world.findAll<QueryBase>()), walk()) << "after step " << step;
        }
    }
    // The last check inside the loop falls on step 2996, so this one covers the final three
    // changes.
    ASSERT_EQ(names(world.findAll<QueryBase>()), walk());
}

} // namespace
