/*
 * Listens to the world's button clicks while enabled and plays a source for those at or under its
 * own object; a nonzero token_ means bound, so a repeated onEnable does not bind twice.
 */
#include "ui/audio/button_sound.h"

#include "engine/object/game_object.h"
#include "ui/audio/audio_source.h"
#include "ui/widgets/button.h"

namespace engine {

void ButtonSound::onEnable() {
    world_ = World::current();
    if (!world_ || token_) return;
    token_ = world_->service<ButtonClicks>().clicked.bind([this](Button& button) {
        GameObject* pressed = button.gameObject();
        if (pressed != gameObject() && !pressed->isChildOf(gameObject())) return;
        // Chosen at each click, so a changed source takes effect at once; the enabled test below
        // avoids Play's warning.
        AudioSource* sound = source ? source.get() : gameObject()->getComponent<AudioSource>();
        if (sound && sound->isActiveAndEnabled()) sound->Play();
    });
}

void ButtonSound::onDisable() {
    // Objects go before the services when a world ends, so the world is still there.
    if (world_ && token_)
        if (ButtonClicks* clicks = world_->findService<ButtonClicks>()) clicks->clicked.unbind(token_);
    // Clearing the token lets the next onEnable bind again.
    token_ = 0;
    world_ = nullptr;
}

void ButtonSound::reflect(ClassBuilder<ButtonSound>& c) {
    c.field("source", &ButtonSound::source);
}

} // namespace engine
