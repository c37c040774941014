#include "mission/screens/minimap_view.h"

#include "fpskit/enemy_roster.h"
#include "fpskit/enemy_vitals.h"
#include "fpskit/player_vitals.h"
#include "ui/image.h"
#include "ui/sprite.h"

#include <algorithm>
#include <cmath>

namespace Vornhollow {

void MinimapView::onEnable() {
    const int side = std::clamp(resolution, 8, 1024);
    if (!texture_ || texture_->width() != side) {
        texture_ = std::make_shared<engine::Texture2D>(side, side);
        texture_->filterMode = engine::FilterMode::Point;
        pixels_.assign(static_cast<size_t>(side) * static_cast<size_t>(side), {});
        if (engine::Image* image = getComponent<engine::Image>())
            image->setSprite(engine::Sprite::Create(texture_, {0, 0, float(side), float(side)}));
    }
    Paint();
    nextPaint_ = engine::Time::unscaledTime() + refreshSeconds;
}

void MinimapView::update() {
    if (engine::Time::unscaledTime() < nextPaint_) return;
    nextPaint_ = engine::Time::unscaledTime() + refreshSeconds;
    Paint();
}

void MinimapView::Paint() {
    if (!texture_) return;
    std::fill(pixels_.begin(), pixels_.end(), engine::Color32::FromColor(background));
    const fpskit::PlayerVitals* player = fpskit::PlayerVitals::find();
    const engine::Vector3 centre = player ? player->transform().position() : transform().position();
    engine::World* world = engine::World::current();
    for (engine::GameObject* kit : world->findAllWithTag("HeathKit"))
        dot(kit->transform().position() - centre, engine::Color32::FromColor(kitColor), 1);
    if (const fpskit::EnemyRoster* roster = fpskit::EnemyRoster::find())
        for (const auto& enemy : roster->liveEnemies)
            if (const fpskit::EnemyVitals* e = enemy.get())
                dot(e->transform().position() - centre, engine::Color32::FromColor(enemyColor), 1);
    if (player) {
        const engine::Color32 colour = engine::Color32::FromColor(playerColor);
        dot({}, colour, 1);
        const engine::Vector3 facing = player->transform().forward();
        const float metresPerPixel = 2 * range / static_cast<float>(texture_->width());
        for (int step = 2; step <= 4; ++step) dot(facing * (metresPerPixel * step), colour, 0);
    }
    texture_->SetPixels32(pixels_);
    texture_->Apply();
}

// A square of side 2 × radius + 1 at `offset` metres (x east, z north) from the centre; nothing
// when outside the picture.
void MinimapView::dot(engine::Vector3 offset, engine::Color32 color, int radius) {
    const int side = texture_->width();
    const float scale = static_cast<float>(side) / (2 * range);
    const int cx = static_cast<int>(std::floor(side / 2.0f + offset.x * scale));
    const int cy = static_cast<int>(std::floor(side / 2.0f + offset.z * scale));
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (x >= 0 && y >= 0 && x < side && y < side)
                pixels_[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)] = color;
}

void MinimapView::reflect(engine::ClassBuilder<MinimapView>& c) {
    c.field("range", &MinimapView::range)
        .field("resolution", &MinimapView::resolution)
        .field("refreshSeconds", &MinimapView::refreshSeconds)
        .field("background", &MinimapView::background)
        .field("playerColor", &MinimapView::playerColor)
        .field("enemyColor", &MinimapView::enemyColor)
        .field("kitColor", &MinimapView::kitColor)
        .method("Paint", &MinimapView::Paint);
}

} // namespace Vornhollow
