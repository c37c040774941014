#include "mapgen/levels.h"

#include <algorithm>
#include <cmath>

namespace mapgen {

namespace {
constexpr double CharacterRadius = 0.6; // metres kept free around a character
constexpr double SentryReach = 26;      // metres: the first group stands this close to the spawn, at most

std::string where(const MapPlan& plan, int index) {
    return plan.place + " map, level " + std::to_string(index + 1);
}

std::string text(V2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", p.x, p.z);
    return buffer;
}

// Where member k of a group stands, facing `yaw`: the first at the post, the others abreast and
// in a second rank. Tries turned and wider layouts until the spot is free.
V2 memberSpot(const WorldBuilder& world, V2 post, double yaw, int k, const std::string& what) {
    // x is metres to the right of the facing and z metres forward, so the negative z values form
    // the rank behind.
    static const V2 Layout[] = {{0, 0}, {3, 0}, {-3, 0}, {1.5, -2.6}, {-1.5, -2.6}, {4.5, -2.6}};
    const V2 slot = Layout[k % 6] * (1 + k / 6);
    for (int attempt = 0; attempt < 24; ++attempt) {
        // Eight turns of 45 degrees at each of three widths: 1, 1.35 and 1.7. For slot {3, 0} at
        // yaw 0, attempt 0 tries post + (3, 0), attempt 2 tries post + (0, -3), and attempt 8
        // tries post + (4.05, 0).
        const double turn = (attempt % 8) * 45.0, widen = 1 + 0.35 * (attempt / 8);
        const V2 right = along(yaw + 90 + turn), forward = along(yaw + turn);
        const V2 p = post + right * (slot.x * widen) + forward * (slot.z * widen);
        if (world.isFree(p, CharacterRadius)) return p;
        if (k == 0) break; // the post itself is the plan's: it must be free as given
    }
    throw PlanError(what + ": no free place near " + text(post));
}

V3 onGround(const WorldBuilder& world, V2 p, double lift = 0) {
    return {p.x, world.ground().heightAt(p) + lift, p.z};
}

Obj storyPanel(const std::string& id, const std::string& orders, bool shown) {
    Obj panel("StoryPanel");
    panel.id(id);
    if (!shown) panel.inactive();
    Json canvas = component("Canvas");
    canvas["sortingOrder"] = 5; // under the mission's screens
    panel.add(canvas);
    // Just under the HUD's health bar (its bottom at 225 above the middle), which the banner
    // at the top of the screen leaves the only room above it.
    Obj banner("Orders");
    banner.add(rectTransform(0, 196, 760, 44)).add(backdrop({0, 0, 0}, 0.55));
    Obj words("Label");
    words.add(rectTransform(0, 0, 740, 40)).add(boldLabel(orders, {1, 0.85, 0.3}, 24));
    banner.child(words);
    panel.child(banner);
    return panel;
}
} // namespace

// Rises from 2 enemies at g = 0 to 12 at g = 29, rounded to the nearest: g = 14 gives 4.83, so 5
// more, 7 in all.
int enemyCount(int g) {
    return 2 + static_cast<int>(std::lround(10.0 * g / 29));
}

// Every figure moves in a straight line from the first campaign level (t = 0) to the last (t = 1).
// Reaction time and fire interval shrink, from 0.9 to 0.55 and from 0.85 to 0.6, while the rest
// grow. The attack range stays below the sight range throughout.
EnemyStats enemyStats(int g) {
    const double t = g / 29.0;
    EnemyStats s;
    s.hitPoints = 70 + 60 * t;
    s.damage = 4 + 2.5 * t;
    s.accuracy = 0.38 + 0.2 * t;
    s.reactionTime = 0.9 - 0.35 * t;
    s.fireInterval = 0.85 - 0.25 * t;
    s.sightRange = 30 + 8 * t;
    s.attackRange = 28 + 6 * t;
    return s;
}

BuiltLevel buildLevel(const MapPlan& plan, int index, WorldBuilder& world) {
    const LevelPlan& level = plan.levels.at(static_cast<size_t>(index));
    const std::string name = "Level" + std::to_string(index + 1);
    const std::string id = "level" + std::to_string(index + 1);
    const int campaignLevel = (plan.number - 1) * 10 + index;
    if (level.groups.empty()) throw PlanError(where(plan, index) + ": no enemies");
    if (!world.isFree(level.spawn, CharacterRadius))
        throw PlanError(where(plan, index) + ": the spawn point " + text(level.spawn) + " is not free");

    BuiltLevel built{Obj(name), id + "Spawn", level.spawn, headingTo(level.spawn, level.groups[0].at), {},
                     {}};
    Obj& o = built.object;
    o.id(id).inactive();
    Obj spawn("Spawn");
    spawn.id(built.spawnId).at(onGround(world, level.spawn, 0.05)).turned(built.spawnYaw);
    o.child(spawn);

    // The story first: its trucks take room the enemies must leave free.
    if (level.story != Story::None) {
        if (!world.isFree(level.goal, 1.0))
            throw PlanError(where(plan, index) + ": the story's goal " + text(level.goal) + " is not free");
        const std::string goalId = id + "Goal";
        o.child(storyGoal(goalId, onGround(world, level.goal)));
        o.add(component("StoryLevel"));
        if (level.story == Story::Drive) {
            // Level1Story: the player drives the jeep (carried by the rig) to the goal; the panel
            // shows while the task runs.
            const std::string panelId = id + "StoryPanel";
            o.child(storyPanel(panelId, level.orders, false));
            Json story = component("Level1Story");
            story["Jeep"] = idRef(JeepId);
            story["startingPoint"] = idRef(built.spawnId);
            story["HUD"] = idRef(panelId);
            o.add(story);
        } else {
            // Level2Story: on foot (the jeep stays hidden, the camera chases the rig) to the trailer
            // truck at the goal.
            const V2 truckAt = level.goal + along(level.goalYaw + 90) * 5;
            const V2 trailerAt = level.goal + along(level.goalYaw - 90) * 6;
            const std::string truckId = id + "Truck", trailerId = id + "Trailer";
            world.remember(truckAt + along(level.goalYaw) * 1.5, {1.3, 7.3}, level.goalYaw, 4);
            world.remember(trailerAt, {1.3, 5.6}, level.goalYaw, 4);
            o.child(trailerTruck(truckId, onGround(world, truckAt), level.goalYaw));
            o.child(staticTrailer(trailerId, onGround(world, trailerAt), level.goalYaw));
            o.child(storyPanel(id + "StoryPanel", level.orders, true));
            Json story = component("Level2Story");
            story["Jeep"] = idRef(JeepId);
            story["TraillerTruck"] = idRef(truckId);
            story["StaticTrailer"] = idRef(trailerId);
            story["Task1"] = idRef(goalId);
            o.add(story);
        }
    }
    // The enemies, shared out over the groups in order.
    const int total = enemyCount(campaignLevel);
    const int groups = std::min<int>(total, static_cast<int>(level.groups.size()));
    const EnemyStats stats = enemyStats(campaignLevel);
    Obj enemies("Enemies"), waypoints("Waypoints");
    int n = 0, w = 0;
    for (int g = 0; g < groups; ++g) {
        const Group& group = level.groups[static_cast<size_t>(g)];
        const int members = total / groups + (g < total % groups ? 1 : 0);
        const double yaw = headingTo(group.at, level.spawn);
        for (int k = 0; k < members; ++k) {
            const std::string what =
                where(plan, index) + ", group " + std::to_string(g + 1) + ", enemy " + std::to_string(k + 1);
            const V2 p = memberSpot(world, group.at, yaw, k, what);
            if (g == 0) {
                if (distance(p, level.spawn) > SentryReach)
                    throw PlanError(what + ": stands " + text(p) + ", too far to watch the spawn point");
                if (!world.clearSight(p, level.spawn))
                    throw PlanError(what + ": cannot see the spawn point from " + text(p));
            }
            std::vector<std::string> patrol;
            if (group.patrol && k == members - 1) {
                if (!world.isFree(group.patrolTo, CharacterRadius))
                    throw PlanError(what + ": the patrol's end " + text(group.patrolTo) + " is not free");
                for (V2 point : {p, group.patrolTo}) {
                    const std::string wid = id + "Waypoint" + std::to_string(++w);
                    Obj wp("Waypoint" + std::to_string(w));
                    wp.id(wid).at(onGround(world, point));
                    waypoints.child(wp);
                    patrol.push_back(wid);
                }
            }
            built.enemies.push_back(p);
            enemies.child(enemy("Enemy" + std::to_string(n + 1),
                                plan.look.uniforms[static_cast<size_t>(n) % plan.look.uniforms.size()],
                                onGround(world, p), yaw, stats, patrol));
            ++n;
        }
    }
    o.child(enemies);
    if (waypoints.hasChildren()) o.child(waypoints);

    Obj kits("HealthKits");
    int k = 0;
    for (V2 at : level.healthKits) {
        if (!world.isFree(at, CharacterRadius))
            throw PlanError(where(plan, index) + ": health kit " + std::to_string(k + 1) + " at " + text(at) +
                            " is not free");
        built.healthKits.push_back(at);
        kits.child(healthKit("HealthKit" + std::to_string(++k), onGround(world, at)));
    }
    if (kits.hasChildren()) o.child(kits);

    return built;
}

} // namespace mapgen
