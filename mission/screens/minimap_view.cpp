#include "mission/screens/minimap_view.h"

#include "fpskit/enemies/enemy_roster.h"
#include "fpskit/enemies/enemy_vitals.h"
#include "fpskit/player/player_vitals.h"
#include "physics/primitive_colliders.h"
#include "ui/widgets/image.h"
#include "ui/widgets/sprite.h"

#include <algorithm>
#include <cmath>

namespace Vornhollow {

namespace {
constexpr float PlanCell = 0.5f;   // metres a side of a plan cell
constexpr int MaxPlanCells = 2048; // along a side: a kilometre at that size
constexpr float FlatBelow = 0.3f;  // boxes thinner than this are floors and steps, not walls
constexpr float JumpMetres = 3;    // the player this far from the picture's centre: painted again at once
} // namespace

void MinimapView::onEnable() {
    const int side = std::clamp(resolution, 8, 1024);
    if (!texture_ || texture_->width() != side) {
        texture_ = std::make_shared<engine::Texture2D>(side, side);
        texture_->filterMode = engine::FilterMode::Point;
        pixels_.assign(static_cast<size_t>(side) * static_cast<size_t>(side), {});
        if (engine::Image* image = getComponent<engine::Image>())
            image->setSprite(engine::Sprite::Create(texture_, {0, 0, float(side), float(side)}));
    }
    // The walls do not move: the plan is read at the first showing that finds any, and kept.
    if (plan_.empty()) readPlan();
    Paint();
    // And again in the first frame: a level's start puts the player at its spawn after this.
    nextPaint_ = 0;
}

// Every solid box's footprint, marked in a grid once, as the map is first shown: walls and
// buildings do not move, and a lookup per pixel keeps each painting cheap.
void MinimapView::readPlan() {
    // Emptied before the early returns, because Paint() takes an empty plan to mean that there are
    // no walls to draw.
    plan_.clear();
    planColumns_ = planRows_ = 0;
    engine::World* world = engine::World::current();
    if (!world) return;
    struct Footprint {
        const engine::BoxCollider* box;
        float minX, minZ, maxX, maxZ;
    };
    std::vector<Footprint> boxes;
    float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
    for (const engine::BoxCollider* box : world->findAll<engine::BoxCollider>()) {
        if (box->isTrigger || !box->isActiveAndEnabled()) continue;
        const engine::Transform& t = box->transform();
        // The limits start inside out, so the first corner sets them all.
        Footprint f{box, INFINITY, INFINITY, -INFINITY, -INFINITY};
        float low = INFINITY, high = -INFINITY;
        // The three low bits of the corner number pick the signs of x, y and z: corner 5, binary
        // 101, is +x, -y, +z. All eight are taken to world space because a turned box can have its
        // extremes at any of them.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 h = box->size * 0.5f;
            const engine::Vector3 local =
                box->center +
                engine::Vector3{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
            const engine::Vector3 p = t.TransformPoint(local);
            f.minX = std::min(f.minX, p.x), f.maxX = std::max(f.maxX, p.x);
            f.minZ = std::min(f.minZ, p.z), f.maxZ = std::max(f.maxZ, p.z);
            low = std::min(low, p.y), high = std::max(high, p.y);
        }
        // Height is measured in world space after turning. Skipping here, before the shared limits
        // grow, also keeps a wide floor from enlarging the grid.
        if (high - low < FlatBelow) continue;
        minX = std::min(minX, f.minX), maxX = std::max(maxX, f.maxX);
        minZ = std::min(minZ, f.minZ), maxZ = std::max(maxZ, f.maxZ);
        boxes.push_back(f);
    }
    if (boxes.empty()) return;
    planX_ = minX, planZ_ = minZ;
    // The extra cell holds the far edge: a 10 m span gives 20 + 1 = 21 cells, and its edge falls
    // in index 20. A level longer than 2048 cells is cut off on its far side.
    planColumns_ = std::min(MaxPlanCells, static_cast<int>(std::ceil((maxX - minX) / PlanCell)) + 1);
    planRows_ = std::min(MaxPlanCells, static_cast<int>(std::ceil((maxZ - minZ) / PlanCell)) + 1);
    plan_.assign(static_cast<size_t>(planColumns_) * static_cast<size_t>(planRows_), 0);
    for (const Footprint& f : boxes) {
        const engine::Transform& t = f.box->transform();
        const engine::Vector3 h = f.box->size * 0.5f;
        // The cells are tested at the height of the box's centre, which matters when the box is
        // tilted.
        const float y = t.TransformPoint(f.box->center).y;
        // The world-aligned limits only narrow down which cells to test; the clamps keep the
        // indices inside a grid that was cut short.
        const int x0 = std::max(0, static_cast<int>((f.minX - planX_) / PlanCell));
        const int x1 = std::min(planColumns_ - 1, static_cast<int>((f.maxX - planX_) / PlanCell));
        const int z0 = std::max(0, static_cast<int>((f.minZ - planZ_) / PlanCell));
        const int z1 = std::min(planRows_ - 1, static_cast<int>((f.maxZ - planZ_) / PlanCell));
        for (int row = z0; row <= z1; ++row)
            for (int column = x0; column <= x1; ++column) {
                // The cell's centre, in the box's own frame: inside its rectangle when turned.
                const engine::Vector3 local = t.InverseTransformPoint({planX_ + (column + 0.5f) * PlanCell, y,
                                                                       planZ_ + (row + 0.5f) * PlanCell}) -
                                              f.box->center;
                if (std::abs(local.x) <= h.x && std::abs(local.z) <= h.z)
                    plan_[static_cast<size_t>(row) * static_cast<size_t>(planColumns_) +
                          static_cast<size_t>(column)] = 1;
            }
    }
}

// The plan's cell under each column and row of pixels, found once a painting (-1: off the plan).
void MinimapView::paintPlan(engine::Vector3 centre) {
    const int side = texture_->width();
    // With the default range and resolution this is 120 / 96 = 1.25 m.
    const float metresPerPixel = 2 * range / static_cast<float>(side);
    // Takes the world position of a pixel's centre and finds its cell. At 1.25 m a pixel and 96
    // pixels, pixel 48 lies 0.625 m past the middle; with the middle at 10 and the origin at 0
    // that is 10.625 / 0.5, cell 21. The floor matters just below the origin, where a plain cast
    // would turn -0.4 into cell 0.
    const auto cellOf = [&](int pixel, float middle, float origin, int cells) {
        const int cell = static_cast<int>(
            std::floor((middle + (pixel + 0.5f - side / 2.0f) * metresPerPixel - origin) / PlanCell));
        return cell >= 0 && cell < cells ? cell : -1;
    };
    planColumnOfPixel_.resize(static_cast<size_t>(side));
    for (int x = 0; x < side; ++x)
        planColumnOfPixel_[static_cast<size_t>(x)] = cellOf(x, centre.x, planX_, planColumns_);
    const engine::Color32 wall = engine::Color32::FromColor(wallColor);
    for (int y = 0; y < side; ++y) {
        const int row = cellOf(y, centre.z, planZ_, planRows_);
        if (row < 0) continue;
        const unsigned char* cells = &plan_[static_cast<size_t>(row) * static_cast<size_t>(planColumns_)];
        engine::Color32* line = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(side)];
        for (int x = 0; x < side; ++x) {
            const int column = planColumnOfPixel_[static_cast<size_t>(x)];
            if (column >= 0 && cells[column]) line[x] = wall;
        }
    }
}

void MinimapView::update() {
    // A player moved far at once (a spawn, a revive, a jeep at speed) is not left off the centre.
    const fpskit::PlayerVitals* player = fpskit::PlayerVitals::find();
    const engine::Vector3 off = player ? player->transform().position() - paintedAt : engine::Vector3{};
    const bool jumped = off.x * off.x + off.z * off.z > JumpMetres * JumpMetres;
    if (engine::Time::unscaledTime() < nextPaint_ && !jumped) return;
    nextPaint_ = engine::Time::unscaledTime() + refreshSeconds;
    Paint();
}

void MinimapView::Paint() {
    if (!texture_) return;
    std::fill(pixels_.begin(), pixels_.end(), engine::Color32::FromColor(background));
    const fpskit::PlayerVitals* player = fpskit::PlayerVitals::find();
    const engine::Vector3 centre = player ? player->transform().position() : transform().position();
    paintedAt = centre;
    if (!plan_.empty()) paintPlan(centre);
    engine::World* world = engine::World::current();
    world->findAllWithTag("HeathKit", kits_);
    for (engine::GameObject* kit : kits_)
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
    // With the defaults the scale is 96 / 120 = 0.8 pixels a metre, so 30 m east lands on column
    // 48 + 24 = 72.
    const int cx = static_cast<int>(std::floor(side / 2.0f + offset.x * scale));
    const int cy = static_cast<int>(std::floor(side / 2.0f + offset.z * scale));
    // Clipping is done pixel by pixel, so a mark on the border is drawn in part.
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
        .field("wallColor", &MinimapView::wallColor)
        .field("paintedAt", &MinimapView::paintedAt)
        .method("Paint", &MinimapView::Paint);
}

} // namespace Vornhollow
