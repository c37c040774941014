/*
 * Detects a purchase by comparing the unlock flags with a copy from the last look, which onEnable
 * takes afresh so that weapons unlocked while the object was inactive stay silent.
 */
#include "economy/purchase_chime.h"

#include "storage/data_centre.h"
#include "ui/audio/audio_source.h"

namespace Vornhollow {

void PurchaseChime::awake() {
    voice_ = &engine::addVoice(*gameObject(), "ChimeVoice");
}

void PurchaseChime::take() {
    for (size_t i = 0; i < owned_.size(); ++i) owned_[i] = DataCentre::UnlockWeapon[i];
}

void PurchaseChime::onEnable() {
    take();
}

void PurchaseChime::update() {
    bool bought = false;
    // Several flags turning on in the same frame give one chime.
    for (size_t i = 0; i < owned_.size(); ++i) bought = bought || (DataCentre::UnlockWeapon[i] && !owned_[i]);
    take();
    if (!bought) return;
    ++chimes;
    if (engine::AudioSource* source = voice_.get(); source && !clip.empty()) {
        source->clip = clip;
        source->Play();
    }
}

void PurchaseChime::reflect(engine::ClassBuilder<PurchaseChime>& c) {
    c.field("clip", &PurchaseChime::clip).field("chimes", &PurchaseChime::chimes);
}

} // namespace Vornhollow
