/*
 * Checks that an Animator remembers what it is told: triggers stay set until they are reset, and
 * other parameters keep the last value written. The fixture puts one Animator on an object named
 * Door, a name that the expected warning repeats. State is changed both by direct calls and
 * through the reflected fields and methods, and both routes must reach the same data. Log output
 * is cleared before each test, so a warning found there belongs to that test.
 */
#include "ui/animation/animator.h"

#include "engine/engine.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        registerClass<Animator>();
    }
    World world;
    // Initialised from world, so it must stay declared after it; members are built in declaration
    // order, before SetUp runs.
    Animator* animator = world.createObject("Door")->addComponent<Animator>();
};

TEST_F(AnimatorTest, TriggersStaySetUntilReset) {
    animator->SetTrigger("Open");
    animator->SetTrigger("Close");
    animator->SetTrigger("Open");
    EXPECT_TRUE(animator->isTriggerSet("Open"));
    EXPECT_TRUE(animator->isTriggerSet("Close"));
    // Counts calls rather than distinct names: Open, Close and Open again make 3, though only two
    // triggers are set.
    EXPECT_EQ(animator->setTriggerCount(), 3);
    animator->ResetTrigger("Open");
    animator->ResetTrigger("Never"); // resetting an unset trigger is harmless
    EXPECT_FALSE(animator->isTriggerSet("Open"));
    EXPECT_TRUE(animator->isTriggerSet("Close"));

    const FieldInfo* active = Animator::staticType().findField("activeTriggers");
    EXPECT_EQ(active->get(*animator).as<std::string>(), "Close");
    // Writing the field replaces the whole set with the comma-separated names, so Close is gone
    // and Open and Wave are set.
    active->set(*animator, Value("Open,Wave"));
    EXPECT_EQ(active->get(*animator).as<std::string>(), "Open,Wave");
    Animator::staticType().findMethod("ResetTrigger")->invoke(*animator, Value("Wave"));
    EXPECT_EQ(active->get(*animator).as<std::string>(), "Open");
}

TEST_F(AnimatorTest, DeclaredTriggersCatchMisspeltNames) {
    Animator::staticType()
        .findField("triggers")
        ->set(*animator, Value(Value::List{Value("Open"), Value("Close")}));
    ASSERT_EQ(animator->triggers.size(), 2u);
    // Once names are declared, an unlisted one is refused with a warning. The first test declares
    // none, and there any name is accepted.
    animator->SetTrigger("Opne");
    EXPECT_FALSE(animator->isTriggerSet("Opne"));
    EXPECT_TRUE(uitest::logged(LogLevel::Warning, "Animator on Door: cannot set \"Opne\""));
    animator->SetTrigger("Open");
    EXPECT_TRUE(animator->isTriggerSet("Open"));
}

TEST_F(AnimatorTest, OtherParametersKeepTheirLastValue) {
    animator->speed = 5;
    animator->SetBool("Run", true);
    animator->SetFloat("Blend", 0.25f);
    animator->SetInteger("Step", 3);
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_EQ(animator->GetFloat("Blend"), 0.25f);
    EXPECT_EQ(animator->GetInteger("Step"), 3);
    EXPECT_FALSE(animator->GetBool("Unknown"));
    EXPECT_EQ(Animator::staticType().findField("speed")->get(*animator).toFloat(), 5.0f);
}

} // namespace
