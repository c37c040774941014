/*
 * Checks that registerUiClasses makes the widget and media classes findable by name, creatable on
 * an object and open to field and method lookup.
 */
#include "ui/ui.h"

#include "engine/engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(UiRegistrationTest, EveryWidgetAndMediaClassIsCreatableByName) {
    registerUiClasses();
    registerUiClasses(); // twice is harmless
    World world;
    GameObject* object = world.createObject("Thing");
    for (const char* name : {"RectTransform", "Canvas", "Image", "RawImage", "RectMask2D", "Camera",
                             "AudioSource", "Animator"}) {
        const TypeInfo* type = TypeInfo::findByName(name);
        // ASSERT ends the test here, since the lines below dereference the type.
        ASSERT_TRUE(type) << name;
        ASSERT_TRUE(type->canCreate()) << name;
        EXPECT_TRUE(object->addComponent(*type)) << name;
    }
    EXPECT_TRUE(TypeInfo::findByName("Canvas")->findField("renderMode"));
    EXPECT_TRUE(TypeInfo::findByName("AudioSource")->findMethod("Play"));
}

} // namespace
