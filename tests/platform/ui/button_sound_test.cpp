// A screen's click sound: it answers the buttons under its object that run their bindings, and
// a named source is heard when the screen hides itself on the click.
#include "ui/audio/button_sound.h"

#include "engine/engine.h"
#include "ui/audio/audio_source.h"
#include "ui/ui.h"
#include "ui/widgets/button.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// What a screen's button does to its screen: hides it.
class Hider : public Behaviour {
    VH_COMPONENT(Hider, Behaviour)
public:
    void Hide() { gameObject()->setActive(false); }
    static void reflect(ClassBuilder<Hider>& c) { c.method("Hide", &Hider::Hide); }
};

class ButtonSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        registerUiClasses();
        registerClass<Hider>();
        canvas = world.createObject("Canvas");
    }
    Button* button(const char* name, GameObject* parent) {
        return world.createObject(name, parent)->addComponent<Button>();
    }
    AudioSource* clickSource(GameObject* on) {
        auto* source = on->addComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = "button_click";
        return source;
    }

    World world;
    GameObject* canvas = nullptr;
};

TEST_F(ButtonSoundTest, ItPlaysForTheButtonsUnderItsObjectThatRunTheirBindings) {
    Button* play = button("Play", world.createObject("Panel", canvas));
    Button* elsewhere = button("Elsewhere", nullptr);
    AudioSource* source = clickSource(canvas);
    auto* sound = canvas->addComponent<ButtonSound>();
    world.runFrame();
    play->click();
    EXPECT_EQ(source->playCount(), 1);
    elsewhere->click();
    play->interactable = false;
    play->click(); // a button that does nothing makes no sound
    EXPECT_EQ(source->playCount(), 1);
    sound->setEnabled(false);
    play->interactable = true;
    play->click();
    EXPECT_EQ(source->playCount(), 1);
}

TEST_F(ButtonSoundTest, AScreenThatHidesItselfOnTheClickIsHeardThroughTheSourceItNames) {
    AudioSource* source = clickSource(canvas);
    GameObject* pause = world.createObject("Pause", canvas);
    Button* resume = button("Resume", pause);
    resume->onClick.add(pause->addComponent<Hider>(), "Hide");
    pause->addComponent<ButtonSound>()->source = source;
    world.runFrame();
    resume->click();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1);
}

} // namespace
} // namespace engine
