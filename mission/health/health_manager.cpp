#include "mission/health/health_manager.h"

#include "fpskit/player/player_vitals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Vornhollow {

namespace {
// Truncation toward zero, kept inside the int range (a NaN shows as 0).
int wholePoints(float value) {
    if (!(value == value)) return 0;
    const float limit = static_cast<float>(std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp(std::trunc(value), -limit, limit));
}

template <class T> engine::Ref<T> widgetOn(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return engine::Ref<T>(o ? o->getComponent<T>() : nullptr);
}
} // namespace

void HEalthManager::onEnable() {
    HealthImageObj = widgetOn<engine::Image>(healthbar);
    healthTextObj = widgetOn<engine::Text>(healthText);
}

void HEalthManager::start() {
    if (!healthTextSource) healthTextSource = engine::World::current()->findFirst<fpskit::HealthReadout>();
}

void HEalthManager::update() {
    if (!healthTextSource) healthTextSource = engine::World::current()->findFirst<fpskit::HealthReadout>();
    const fpskit::HealthReadout* source = healthTextSource.get();
    if (!source) return;
    healthTotal = wholePoints(source->hitPoints);
    healthValueForBar = static_cast<float>(healthTotal) / 100;
    if (engine::Image* bar = HealthImageObj.get())
        bar->setFillAmount(std::clamp(healthValueForBar, 0.0f, 1.0f));
    if (healthTotal < 0) healthTotal = 0;
    if (engine::Text* text = healthTextObj.get()) text->text = std::to_string(healthTotal) + "%";
}

void HEalthManager::IncrementHealth() {
    fpskit::HealthReadout* source = healthTextSource.get();
    if (!source) return;
    source->hitPoints += 10;
    if (source->hitPoints > 100) source->hitPoints = 100;
    // The kit's player heals too, so the raise is not undone by the next hit (the kit writes
    // the display from its own hit points). A dead player keeps only the raised display.
    if (fpskit::PlayerVitals* player = fpskit::PlayerVitals::find(); player && !player->dead()) {
        player->Heal(10);
        source->hitPoints = std::min(source->hitPoints, 100.0f);
    }
}

void HEalthManager::reflect(engine::ClassBuilder<HEalthManager>& c) {
    c.field("healthTotal", &HEalthManager::healthTotal)
        .field("healthbar", &HEalthManager::healthbar)
        .field("healthText", &HEalthManager::healthText)
        .field("healthValueForBar", &HEalthManager::healthValueForBar)
        .field("healthTextSource", &HEalthManager::healthTextSource)
        .method("IncrementHealth", &HEalthManager::IncrementHealth);
}

} // namespace Vornhollow
