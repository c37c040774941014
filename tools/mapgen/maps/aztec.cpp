// Map 1, "Aztec": jungle ruins. A stepped temple on a low rise, a plaza of broken pillars, a
// village of huts in the south-west, a ball court in the north-west, an altar mound in the
// north-east and a small ruined temple in the east, among trees.

#include "mapgen/map_plan.h"

namespace mapgen {

namespace {
const Colour Stone{0.6, 0.57, 0.47, "stone"}, DarkStone{0.45, 0.43, 0.36, "stone"},
    Moss{0.38, 0.45, 0.3, "rock"};
const Colour Thatch{0.66, 0.55, 0.3, "foliage"}, Mud{0.5, 0.38, 0.26, "plaster"},
    Trunk{0.36, 0.26, 0.17, "wood"}, Leaves{0.2, 0.38, 0.16, "foliage"};

// Noise at two scales roughens the ground, and a round rise lifts the temple. The rise adds its
// full 1.5 up to 10 from its centre, then eases to nothing at 34; halfway, at 22, it adds 0.75.
// The centre (0, 26) is the point temple() builds on, so the two must move together.
double groundShape(double x, double z) {
    double h = 3 + 1.2 * valueNoise(x, z, 22, 11) + 0.4 * valueNoise(x, z, 8, 12);
    h += 1.5 * (1 - smoothstep(10, 34, distance({x, z}, {0, 26}))); // the temple's rise
    return h;
}

// The part calls take offsets from the block placed just before them, with y counted from its
// base, so the block must come first. The heights build on the walls' 2.8: the roof spans 2.8 to
// 3.3 and the smaller slab 3.25 to 3.75, sunk slightly into it. A new wall height means moving
// both.
void hut(WorldBuilder& w, const std::string& name, V2 at, double yaw) {
    w.block("Village", name, at, {5, 5}, 2.8, Mud, yaw);
    w.part("Roof", "Cube", Thatch, {0, 3.05, 0}, {6, 0.5, 6}, false);
    w.part("RoofTop", "Cube", Thatch.scaled(0.9), {0, 3.5, 0}, {3.6, 0.5, 3.6}, false);
    // The wall's face is at 2.5; centred at 2.52 and 0.06 thick, the door reaches 2.55 and so
    // shows in front of it.
    w.part("Door", "Cube", Colour{0.15, 0.1, 0.06}, {0, 1, 2.52}, {1.1, 2, 0.06}, false);
}

void temple(WorldBuilder& w) {
    w.block("Temple", "Pyramid", {0, 26}, {24, 20}, 3, Stone);
    w.part("Tier2", "Cube", Stone.scaled(0.95), {0, 4.5, 0}, {18, 3, 14});
    w.part("Tier3", "Cube", Stone.scaled(0.9), {0, 7.5, 0}, {12, 3, 9});
    w.part("Shrine", "Cube", DarkStone, {0, 11, 0}, {6, 4, 5});
    w.part("ShrineDoor", "Cube", Colour{0.1, 0.09, 0.07}, {0, 10.2, -2.52}, {1.6, 2.4, 0.06}, false);
    for (int s = 0; s < 4; ++s) { // the stairs up the south face, each step in front of the next
        // Each step starts at the south face (z = -10) and fills the space down to the base, so
        // the lower ones must be deeper to stick out. The first is 3.2 deep and 0.75 high, the
        // last 0.8 deep and 3 high, level with the top of the first tier.
        const double depth = 0.8 * (4 - s), height = 0.75 * (s + 1);
        w.part("Step" + std::to_string(s + 1), "Cube", Stone.scaled(1.05), {0, height / 2, -10 - depth / 2},
               {5, height, depth});
    }
}

void plaza(WorldBuilder& w) {
    // Indexed by k; entry 0 only keeps the heights in line with a loop that begins at 1.
    const double heights[8] = {0, 4.2, 2.1, 4.5, 1.4, 3.8, 2.6, 4.4};
    for (int k = 1; k < 8; ++k) { // no pillar in front of the stairs
        // The pillars stand 45 degrees apart on a circle of 11 around the altar. Number 0 would be
        // at (0, 13), by the foot of the stairs at z = 12.8.
        const V2 at = V2{0, 2} + along(k * 45.0) * 11;
        w.pillar("Plaza", "Pillar" + std::to_string(k), at, 0.6, heights[k], Stone);
    }
    w.wall("Plaza", "RuinWest", {-9, -11}, {-4, -11}, 1.2, 0.8, DarkStone);
    w.wall("Plaza", "RuinEast", {5, -13}, {10, -13}, 1.2, 0.8, DarkStone);
    w.wall("Plaza", "RuinNorthWest", {-15, 6}, {-15, 12}, 1.3, 0.8, DarkStone);
    w.wall("Plaza", "RuinNorthEast", {15, 4}, {15, 10}, 2.8, 0.8, DarkStone);
    w.block("Plaza", "Altar", {0, 2}, {2.4, 1.6}, 1.1, DarkStone);
}

void eastTemple(WorldBuilder& w) {
    w.block("EastRuins", "SmallTemple", {42, -4}, {9, 9}, 4.5, Stone, 8);
    w.part("Top", "Cube", DarkStone, {0, 5.5, 0}, {6, 2, 6});
    w.wall("EastRuins", "BrokenWallWest", {30, -18}, {30, -8}, 2.5, 0.9, Stone);
    w.wall("EastRuins", "BrokenWallNorth", {32, 8}, {44, 8}, 1.2, 0.9, DarkStone);
    w.wall("EastRuins", "BrokenWallSouth", {38, -16}, {48, -16}, 1.2, 0.9, DarkStone);
}

// The stands' inner faces are at x = -43.5 and -30.5, leaving a lane 13 wide with its middle at
// -37. The fourth level has its spawn point and first group on that line, so anything tall built
// in the lane can cut the view buildLevel insists on.
void ballCourt(WorldBuilder& w) {
    w.block("BallCourt", "WestStand", {-45, 36}, {3, 22}, 3.5, Stone);
    w.part("Ring", "Cylinder", DarkStone, {1.55, 2.6, 0}, {1.0, 0.1, 1.0}, false);
    w.block("BallCourt", "EastStand", {-29, 36}, {3, 22}, 3.5, Stone);
    w.part("Ring", "Cylinder", DarkStone, {-1.55, 2.6, 0}, {1.0, 0.1, 1.0}, false);
}

void altarMound(WorldBuilder& w) {
    w.block("AltarMound", "Mound", {38, 40}, {14, 12}, 2, Moss);
    w.part("Upper", "Cube", Stone, {0, 3, 0}, {8, 2, 7});
    w.part("AltarStone", "Cube", DarkStone, {0, 4.5, 0}, {2, 1, 1.2});
}

void village(WorldBuilder& w) {
    hut(w, "Hut1", {-46, -46}, 10);
    hut(w, "Hut2", {-32, -48}, -5);
    hut(w, "Hut3", {-48, -30}, 95);
    hut(w, "Hut4", {-36, -34}, 40);
    hut(w, "Hut5", {-20, -48}, 180);
    hut(w, "Hut6", {-48, -16}, 80);
    w.wall("Village", "FenceA", {-26, -38}, {-26, -28}, 1.1, 0.25, Trunk);
    w.wall("Village", "FenceB", {-42, -22}, {-34, -22}, 1.1, 0.25, Trunk);
}

void stones(WorldBuilder& w) {
    const std::vector<V2> spots = {{-6, -26}, {7, -30},  {-18, -4}, {20, -22}, {22, 20}, {-22, 22},
                                   {-10, 46}, {14, 46},  {48, 22},  {-50, 4},  {6, 54},  {-30, -2},
                                   {30, -34}, {-8, -42}, {46, -40}, {-38, 52}};
    // A stone's half diagonal is 1.0, so at any turn it stays within the 1.2 given here. The turn
    // comes from the stone's number, so renumbering turns the stones anew.
    w.scatter(spots, 1.2, [&](V2 s, int n) {
        w.block("Cover", "Stone" + std::to_string(n), s, {1.6, 1.2}, 1.1, DarkStone,
                unit(static_cast<uint32_t>(n), 7) * 90);
    });
}

void forest(WorldBuilder& w) {
    int n = 0;
    for (int gz = -6; gz <= 6; ++gz)
        for (int gx = -6; gx <= 6; ++gx) {
            // Cell indexes go down to -6; adding 100 keeps them positive for the unsigned cast.
            // Each draw is keyed by the cell and its own third number, not by how many trees came
            // before.
            const uint32_t a = static_cast<uint32_t>(gx + 100), b = static_cast<uint32_t>(gz + 100);
            if (unit(a, b, 1) > 0.55) continue;
            // With draws from 0 to 1 the shift is at most 3 each way: trees of neighbouring cells
            // stay 3 or more apart, and the outermost reach 57, inside the walls at 60.
            const V2 at{gx * 9.0 + (unit(a, b, 2) - 0.5) * 6, gz * 9.0 + (unit(a, b, 3) - 0.5) * 6};
            if (!w.scatterFree(at, 2.5)) continue;
            // Counted only after both tests, so the tree numbers have no gaps.
            w.tree("Trees", "Tree" + std::to_string(++n), at, 7 + unit(a, b, 4) * 5, Trunk,
                   Leaves.scaled(0.85 + unit(a, b, 5) * 0.3));
        }
}
} // namespace

MapPlan aztecPlan() {
    MapPlan p;
    p.number = 1;
    p.place = "Aztec";
    p.heightMap = "terrain/aztec.png";
    p.terrain = std::make_unique<Terrain>(128, 65, 10, groundShape);
    p.tutorial = true;
    // The fifth level's Drive story refers to the jeep by JeepId, so this must stay set while that
    // level is here.
    p.jeep = true;
    Look& l = p.look;
    l.ground = "terrain-jungle";
    l.grass = {0.3, 0.46, 0.2};
    l.peak = {0.42, 0.47, 0.3};
    l.farGround = {0.22, 0.36, 0.16};
    l.hills = {0.18, 0.32, 0.15};
    l.wall = Stone.scaled(0.85);
    l.sky = {0.36, 0.58, 0.86};
    l.horizon = {0.7, 0.8, 0.78};
    l.ambient = {0.38, 0.4, 0.36};
    l.fog = {0.62, 0.7, 0.66};
    l.fogStart = 60;
    l.fogEnd = 280;
    l.sunRotation = {48, -35, 0};
    // buildLevel picks by enemy number modulo the list's size: the fourth enemy wears the first
    // uniform again. The list must not be empty.
    l.uniforms = {"aztec-woodland", "aztec-olive", "aztec-tiger"};
    // The forest comes last, since it asks scatterFree about each spot at the moment it gets
    // there.
    p.build = [](WorldBuilder& w) {
        temple(w);
        plaza(w);
        eastTemple(w);
        ballCourt(w);
        altarMound(w);
        village(w);
        stones(w);
        forest(w);
    };
    // As map 1 these are campaign levels 0 to 9, with 2 to 5 enemies. Group order matters: the
    // last level's 5 enemies go 2, 1, 1, 1 over its four groups, and the first group must pass
    // buildLevel's distance and sight checks. The first posts lie 14 to about 18.4 from their
    // spawn points.
    p.levels = {
        level({0, -54}, {guard({0, -36})}, {{5, -50}, {-5, -46}}),
        level({-54, -6}, {guard({-38, -6}), guard({-30, -22})}, {{-52, 2}, {-30, -12}}),
        level({52, -52}, {guard({40, -38}), guard({40, -24})}, {{48, -46}, {20, -40}}),
        level({-37, 55}, {guard({-37, 38}), guard({-10, 52})}, {{-34, 54}, {-20, 44}}),
        story(level({0, -54}, {guard({0, -36}), guard({-14, -16}), guard({16, -8})}, {{-4, -50}, {0, -20}}),
              Story::Drive, {24, 12}, 0, "Drive the jeep to the beacon by the temple"),
        level({54, 22}, {guard({38, 24}), patrol({26, -22}, {36, -26}), guard({20, 48})},
              {{52, 14}, {26, 36}}),
        level({-8, -56}, {guard({-10, -38}), guard({-40, -4}), guard({8, -20})}, {{-14, -54}, {-24, -14}}),
        level({30, -56}, {guard({30, -38}), patrol({2, -22}, {-10, -30}), guard({-22, 2})},
              {{36, -54}, {10, -10}}),
        level({0, 56}, {guard({0, 42}), guard({-30, 12}), guard({30, 14}), guard({0, -22})},
              {{6, 55}, {-16, 30}, {18, -12}}),
        level({-56, 0}, {guard({-40, 6}), guard({-16, -30}), guard({24, -30}), guard({30, 22})},
              {{-54, 8}, {-20, -12}, {20, 0}}),
    };
    return p;
}

} // namespace mapgen
