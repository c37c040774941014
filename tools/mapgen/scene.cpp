/*
 * Assembles a whole game scene from a map plan. The world is built first, then the levels on top
 * of it, and only when these succeed is the JSON put together root by root and stored with its
 * height map. Objects refer to each other by id strings, so an id and the references to it have to
 * be changed together.
 */
#include "mapgen/scene.h"

#include "mapgen/characters.h"
#include "mapgen/cover.h"
#include "mapgen/levels.h"
#include "mapgen/writers/plan_picture.h"

namespace mapgen {

namespace {
// The managers a game scene carries for when it is loaded on its own; coming from the main
// menu the surviving ones serve and these destroy themselves.
void standByManagers(Json& roots) {
    // Each manager becomes a root object of its own, appended to the caller's array in this order.
    roots.push_back(Obj("SceneAdsManager").add(component("AdsManager")).json());
    roots.push_back(Obj("SceneRewardManager").add(component("RewardManager")).json());

    Json canvas = component("Canvas");
    canvas["sortingOrder"] = 20;
    Obj loading("LoadingScreen");
    // This id is what the MenuManager's "LoadingScreen" reference below points at; the object
    // starts inactive and hangs under the menu manager.
    loading.id("loadingScreen")
        .inactive()
        .add(component("LoadingScreen"))
        .add(canvas)
        .add(backdrop({0.03, 0.04, 0.05}));
    loading.child(
        Obj("Label").add(rectTransform(0, 0, 800, 80)).add(boldLabel("LOADING\u2026", {1, 0.82, 0.25}, 40)));

    Json manager = component("MenuManager");
    manager["MenuControllers"] = Json::array();
    manager["SubMenus"] = Json::array();
    manager["LoadingScreen"] = idRef("loadingScreen", "LoadingScreen");
    manager["SwitchMenuDelay"] = 0.3;
    Obj menu("SceneMenuManager");
    // The loading screen is copied in here, so its label has to be added before this line.
    menu.id("menuManager").add(manager).child(loading);
    roots.push_back(menu.json());
    roots.push_back(Obj("SceneGameManager").add(component("GameManager")).json());
}

// Collects what is seen but never touched: the sun, the render settings from the plan's look, the
// distant plain and the hills. Nothing here gets a collider or goes through the WorldBuilder, so
// placement and sight checks don't know of it.
Json environment(const MapPlan& plan) {
    const Look& look = plan.look;
    Obj env("Environment");
    Json sun = component("Light");
    sun["color"] = colour(look.sun);
    sun["intensity"] = look.sunIntensity;
    env.child(Obj("Sun").rotated(look.sunRotation).add(sun));
    Json settings = component("RenderSettings");
    settings["skyColor"] = colour(look.sky);
    settings["horizonColor"] = colour(look.horizon);
    settings["ambientLight"] = colour(look.ambient);
    settings["fog"] = true;
    settings["fogColor"] = colour(look.fog);
    settings["fogStartDistance"] = look.fogStart;
    settings["fogEndDistance"] = look.fogEnd;
    env.child(Obj("Look").add(settings));

    // The land beyond the walls: a plain and a ring of hills, drawn only.
    const double base = plan.terrain->lowestUnder({0, 0}, {plan.playHalf, plan.playHalf}, 0) - 0.4;
    // The plain shows only beyond the terrain's edge, so it is a frame around it: under the
    // terrain it would be shaded for nothing, every pixel of the ground a second time.
    const double reach = 600, inner = plan.terrain->size() / 2;
    // Plane scales are a tenth of the length covered. For a terrain 200 m wide, inner is 100,
    // middle 350 and across 50: a strip 500 m deep centred 350 m out, which runs from the
    // terrain's edge at 100 to 600.
    const double middle = (reach + inner) / 2, across = (reach - inner) / 10;
    Obj plain("Plain");
    plain.child(shape("North", "Plane", look.farGround, {0, base, middle}, {reach / 5, 1, across}));
    plain.child(shape("South", "Plane", look.farGround, {0, base, -middle}, {reach / 5, 1, across}));
    // The north and south strips span the full width, corners included, so east and west need only
    // the terrain's own length: inner / 5 is 20 for that 200 m terrain, or 200 m.
    plain.child(shape("East", "Plane", look.farGround, {middle, base, 0}, {across, 1, inner / 5}));
    plain.child(shape("West", "Plane", look.farGround, {-middle, base, 0}, {across, 1, inner / 5}));
    env.child(plain);
    Obj hills("Hills");
    // Eighteen hills at 20 degree steps close the circle. Each quantity draws on the map number
    // and the hill's index, with a further number to tell distance, width and height apart.
    for (int k = 0; k < 18; ++k) {
        const double heading =
            k * 20 + unit(static_cast<uint32_t>(plan.number), static_cast<uint32_t>(k)) * 12;
        const double reach = 150 + unit(static_cast<uint32_t>(plan.number), static_cast<uint32_t>(k), 1) * 90;
        const double width = 70 + unit(static_cast<uint32_t>(plan.number), static_cast<uint32_t>(k), 2) * 60;
        const double height = 18 + unit(static_cast<uint32_t>(plan.number), static_cast<uint32_t>(k), 3) * 30;
        const V2 at = along(heading) * reach;
        // The sphere is centred at the plain's level, so half of it is buried; doubling the height
        // leaves the wanted part showing. A height of 30 gives a sphere 60 m tall with 30 m above
        // the plain.
        hills.child(shape("Hill" + std::to_string(k + 1), "Sphere", look.hills, {at.x, base, at.z},
                          {width, height * 2, width * 0.8}, heading));
    }
    env.child(hills);
    return env.json();
}

Json ground(const MapPlan& plan) {
    const Terrain& t = *plan.terrain;
    Json collider = component("TerrainCollider");
    // The same path is the key under which buildMapScene stores the PNG, so the collider finds its
    // heights there.
    collider["heightmap"] = plan.heightMap;
    // The middle number is the height that a full-scale sample stands for, so it must be the
    // maxHeight the terrain was sampled with.
    collider["size"] = vec(t.size(), t.maxHeight(), t.size());
    Json renderer = component("TerrainRenderer");
    renderer["color"] = colour(plan.look.grass);
    renderer["peakColor"] = colour(plan.look.peak);
    if (plan.look.ground) renderer["material"] = std::string("materials/") + plan.look.ground + ".json";
    Obj g("Ground");
    // The object sits at the grid's low corner, not its centre, because sample (0, 0) lies at the
    // terrain's origin on both axes.
    g.at(t.origin(), 0, t.origin()).add(collider).add(renderer);
    return g.json();
}

// The walls around the play area.
void boundary(const MapPlan& plan, WorldBuilder& world, Colour c) {
    // The walls are 1 m thick and centred on this line, so their inner faces fall exactly on
    // playHalf: with 50 the centre line is at 50.5 and the wall fills 50 to 51.
    const double h = plan.playHalf + 0.5;
    world.wall("Boundary", "NorthWall", {-h, h}, {h, h}, 4, 1, c);
    world.wall("Boundary", "SouthWall", {-h, -h}, {h, -h}, 4, 1, c);
    world.wall("Boundary", "EastWall", {h, -h}, {h, h}, 4, 1, c);
    world.wall("Boundary", "WestWall", {-h, -h}, {-h, h}, 4, 1, c);
}
} // namespace

// Works in three stages: lay out the world, build and check the levels, then write. Both refusals
// return before `scenes` or `plans` is touched, so a refused plan adds no files to either.
std::string buildMapScene(MapPlan& plan, Files& scenes, Files* plans) {
    WorldBuilder world(*plan.terrain, plan.playHalf);
    boundary(plan, world, plan.look.wall);
    for (const LevelPlan& l : plan.levels) {
        // Reservations have to come before plan.build, since scatter() tests spots against those
        // known at that moment. They keep scattered things off spawns, groups, health kits and
        // goals, and off the way from the spawn to the first group.
        world.reserve(l.spawn, 3);
        for (const Group& g : l.groups) world.reserve(g.at, 6);
        if (!l.groups.empty()) world.reserveLine(l.spawn, l.groups[0].at, 2);
        for (V2 k : l.healthKits) world.reserve(k, 1.5);
        if (l.story != Story::None) world.reserve(l.goal, 12);
    }
    plan.build(world);

    std::vector<BuiltLevel> levels;
    try {
        for (int i = 0; i < static_cast<int>(plan.levels.size()); ++i)
            levels.push_back(buildLevel(plan, i, world));
    } catch (const PlanError& e) {
        return e.what();
    }
    // Past this check the list can't be empty, which levels.front() below relies on.
    if (levels.size() != 10)
        return plan.place + " map: " + std::to_string(levels.size()) + " levels, not ten";
    // Pictures are numbered from 1, so levels[0] of map 2 becomes "map2-level1.png".
    if (plans)
        for (size_t i = 0; i < levels.size(); ++i)
            (*plans)["map" + std::to_string(plan.number) + "-level" + std::to_string(i + 1) + ".png"] =
                planPicture(plan, world, 512, &levels[i], &plan.levels[i]);

    Json roots = Json::array();
    standByManagers(roots);
    roots.push_back(environment(plan));
    Obj worldRoot("World");
    worldRoot.child(ground(plan));
    for (const Json& g : world.groups()) worldRoot.child(g);
    worldRoot.child(coverPoints(world));
    roots.push_back(worldRoot.json());

    const BuiltLevel& first = levels.front();
    // The player starts at the first level's spawn, 5 cm above the ground height there.
    roots.push_back(playerRig(plan,
                              {first.spawn.x, plan.terrain->heightAt(first.spawn) + 0.05, first.spawn.z},
                              first.spawnYaw)
                        .json());
    Json spawns = component("PlayerPosManager");
    // Spawn references are appended in level order, the same order as the controller's "Levels"
    // list, so one index serves for both.
    for (const BuiltLevel& l : levels) spawns["PlayerPos"].push_back(idRef(l.spawnId));
    spawns["Player"] = idRef(PlayerId);
    spawns["playerMain"] = idRef(PlayerId);
    roots.push_back(Obj("PlayerPosManager").add(spawns).json());

    Json controller = component("LevelController");
    Obj levelsRoot("Levels");
    for (size_t i = 0; i < levels.size(); ++i) {
        // The controller holds only references "level1" to "level10"; the level objects themselves
        // go under the separate "Levels" root.
        controller["Levels"].push_back(idRef("level" + std::to_string(i + 1)));
        levelsRoot.child(levels[i].object);
    }
    roots.push_back(Obj("LevelController").add(controller).json());
    roots.push_back(levelsRoot.json());

    // The mission is a prefab reference with an id of its own. It gets a component list only on a
    // tutorial map, to switch the guide on.
    Json mission{{"prefab", "prefabs/Mission.json"}, {"id", "mission"}};
    if (plan.tutorial) {
        Json guide = component("TutorialGuide");
        guide["enabled"] = true;
        mission["components"].push_back(guide);
    }
    roots.push_back(mission);

    Json scene{{"objects", roots}};
    const std::string name = "MyGameScene" + std::to_string(plan.number);
    // Both entries go in together, as the scene's collider names the height map by this key.
    // Entries already under these names are replaced.
    scenes[plan.heightMap] = plan.terrain->heightMapPng();
    scenes[name + ".json"] = writeSceneJson(scene);
    return {};
}

} // namespace mapgen
