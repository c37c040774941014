// Record fields (plain structs held by value, alone or in lists) and enumerations with gaps,
// through scene files.
#include "scene_fixture.h"

namespace scene_test {
namespace {

using engine::SceneManager;

struct Curve {
    float a = 0, b = 0;
    // Has to be spelled out: the two-float constructor below suppresses the implicit default one,
    // which Tank's curve member needs.
    Curve() = default;
    Curve(float ia, float ib) : a(ia), b(ib) {}
    static void reflect(engine::RecordBuilder<Curve>& r) {
        r.name("Curve").field("a", &Curve::a).field("b", &Curve::b);
    }
};

struct Tank {
    float quantity = 0;
    std::string label;
    engine::Ref<engine::Transform> position;
    Curve curve;
    std::vector<int> marks;
    // The order of these calls fixes each member's index, and the strings are the keys used in
    // scene files and in error paths.
    static void reflect(engine::RecordBuilder<Tank>& r) {
        r.name("Tank")
            .field("quantity", &Tank::quantity)
            .field("label", &Tank::label)
            .field("position", &Tank::position)
            .field("curve", &Tank::curve)
            .field("marks", &Tank::marks);
    }
};

enum class Sparse { None = 0, Low = 3, High = 7 };

class Holder : public engine::Behaviour {
    VH_COMPONENT(Holder, engine::Behaviour)
public:
    // Differs from Curve's own zeros, so a test can tell a member that kept the component's value
    // from one reset to the record's default.
    Curve curve{47.5f, -4.25f};
    std::vector<Tank> tanks;
    Sparse sparse = Sparse::None;
    static void reflect(engine::ClassBuilder<Holder>& c) {
        // The position of a name in the list is its numeric value: "Low" stands at 3 and "High" at
        // 7, and the entries between them pad the values that have no enumerator.
        c.field("curve", &Holder::curve)
            .field("tanks", &Holder::tanks)
            .enumField("sparse", &Holder::sparse, {"None", "", "", "Low", "", "", "", "High"});
    }
};

class RecordFieldTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::registerClass<Holder>();
    }
    // Null when the scene has no object "H" or the object has no Holder, so callers assert on it
    // before use.
    Holder* holder() {
        engine::GameObject* o = find("H");
        return o ? o->getComponent<Holder>() : nullptr;
    }
    // Wraps the component text in a scene with one object "H", expects the load to fail and
    // returns the message. Bad.json is overwritten on each call, so cases can run one after
    // another.
    std::string loadError(const std::string& components) {
        write("Bad.json", R"({"objects": [{"name": "H", "components": [)" + components + "]}]}");
        EXPECT_FALSE(SceneManager::loadSceneNow("Bad"));
        return SceneManager::lastError();
    }
};

TEST_F(RecordFieldTest, MembersLeftOutKeepTheirValueAndListElementsStartFromTheDefault) {
    write("R.json", R"({"objects": [
      {"id": "t", "name": "T"},
      {"name": "H", "components": [{"type": "Holder", "curve": {"b": 2},
        "tanks": [{"quantity": 300, "label": "left", "position": {"ref": "t"}, "curve": {"a": 1}, "marks": [1, 2]},
                  {}], "sparse": "High"}]}
    ]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("R")) << SceneManager::lastError();
    Holder* h = holder();
    ASSERT_TRUE(h);
    EXPECT_FLOAT_EQ(h->curve.a, 47.5f); // the component's default stays
    EXPECT_FLOAT_EQ(h->curve.b, 2.0f);
    ASSERT_EQ(h->tanks.size(), 2u);
    EXPECT_FLOAT_EQ(h->tanks[0].quantity, 300.0f);
    EXPECT_EQ(h->tanks[0].label, "left");
    // The reference gives only an object id, and the field's type, Ref<Transform>, makes it
    // resolve to that object's transform.
    EXPECT_EQ(h->tanks[0].position.get(), &find("T")->transform());
    EXPECT_FLOAT_EQ(h->tanks[0].curve.a, 1.0f);
    EXPECT_EQ(h->tanks[0].marks, (std::vector<int>{1, 2}));
    // The second element was written as {}, so it shows Tank's own defaults and nothing carried
    // over from the first element.
    EXPECT_FLOAT_EQ(h->tanks[1].quantity, 0.0f);
    EXPECT_FALSE(h->tanks[1].position);
    EXPECT_EQ(h->sparse, Sparse::High);
}

TEST_F(RecordFieldTest, AValueReadBackSetsTheSameRecord) {
    write("R.json", R"({"objects": [{"name": "H", "components": [{"type": "Holder",
        "tanks": [{"quantity": 5, "curve": {"a": 3, "b": 4}}]}]}]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("R")) << SceneManager::lastError();
    Holder* h = holder();
    const engine::FieldInfo* tanks = Holder::staticType().findField("tanks");
    ASSERT_TRUE(tanks && tanks->record);
    EXPECT_EQ(tanks->elementType, engine::ValueType::Record);
    // Indices follow the order of the field calls in Tank::reflect: quantity 0, label 1, position
    // 2, curve 3.
    EXPECT_EQ(tanks->record->indexOf("curve"), 3);
    // The value has to hold its own copy of the list, because the list it came from is cleared
    // before the value is set back.
    const engine::Value copy = tanks->get(*h);
    h->tanks.clear();
    tanks->set(*h, copy);
    ASSERT_EQ(h->tanks.size(), 1u);
    EXPECT_FLOAT_EQ(h->tanks[0].quantity, 5.0f);
    EXPECT_FLOAT_EQ(h->tanks[0].curve.b, 4.0f);
}

TEST_F(RecordFieldTest, BadRecordsNameTheMemberThatIsWrong) {
    // Paths in the messages join list indices and member names: a bad "a" in the curve of the
    // second tank is reported as tanks[1].curve.a. The enumeration message lists just the three
    // real names, without the padding entries.
    const struct {
        const char* components;
        const char* message;
    } cases[] = {
        {R"({"type": "Holder", "curve": {"c": 1}})", R"(field "curve.c": no member "c" in Curve)"},
        {R"({"type": "Holder", "curve": [1, 2]})", R"(field "curve": expected a Curve record)"},
        {R"({"type": "Holder", "tanks": [{}, {"curve": {"a": "x"}}]})",
         R"(field "tanks[1].curve.a": expected a number, got "x")"},
        {R"({"type": "Holder", "tanks": [{"position": {"ref": "nobody"}}]})",
         R"(field "tanks[0].position": no object with id "nobody")"},
        {R"({"type": "Holder", "sparse": "Middle"})",
         "unknown value \"Middle\"; expected one of None, Low, High"},
        {R"({"type": "Holder", "sparse": ""})", "unknown value \"\""},
    };
    // The message is searched for as a substring, since the full error also carries text that the
    // table leaves out.
    for (const auto& c : cases) {
        const std::string error = loadError(c.components);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.components << "\n" << error;
    }
}

} // namespace
} // namespace scene_test
