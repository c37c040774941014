/*
 * Sets the target's active state from an integer setting when enabled, and again when the store's
 * version differs from the one last applied, so an unchanged store costs one comparison a frame.
 */
#include "ui/settings/shown_by_setting.h"

#include "engine/core/settings_store.h"
#include "engine/object/game_object.h"

namespace engine {

void ShownBySetting::apply() {
    seen_ = SettingsStore::version();
    if (GameObject* t = target.get()) t->setActive(SettingsStore::GetInt(setting, defaultShown ? 1 : 0) != 0);
}

void ShownBySetting::onEnable() {
    apply();
}

void ShownBySetting::update() {
    if (SettingsStore::version() != seen_) apply();
}

void ShownBySetting::reflect(ClassBuilder<ShownBySetting>& c) {
    c.field("setting", &ShownBySetting::setting)
        .field("target", &ShownBySetting::target)
        .field("defaultShown", &ShownBySetting::defaultShown);
}

} // namespace engine
