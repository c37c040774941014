// Map 3, "Dust": a desert town. Two blocks of flat-roofed adobe houses with alleys between them,
// a market square with a well in the middle, a domed mosque with its minaret in the north,
// courtyard walls, sandbags and palms, with dunes in the corners.

#include "mapgen/map_plan.h"

namespace mapgen {

namespace {
const Colour Adobe{0.8, 0.68, 0.5, "plaster"}, Plaster{0.86, 0.8, 0.68, "plaster"},
    Mud{0.66, 0.52, 0.36, "plaster"}, Wood{0.45, 0.32, 0.2, "wood"};
// house() and square() pick from this table with a literal % 4, so a change in its length must be
// made there too.
const Colour Cloth[] = {{0.7, 0.2, 0.15}, {0.2, 0.4, 0.6}, {0.8, 0.65, 0.2}, {0.3, 0.55, 0.35}};
const Colour Sand{0.76, 0.64, 0.44, "sand"}, Palm{0.45, 0.33, 0.2, "wood"}, Frond{0.3, 0.45, 0.18, "foliage"};

double groundShape(double x, double z) {
    double h = 2.5 + 0.6 * valueNoise(x, z, 20, 31);
    // Dunes rise toward the corners, away from the streets.
    const double corner = std::min(std::fabs(x), std::fabs(z));
    // `corner` is the smaller of the two distances, so the rise needs both to pass 30: the point
    // (55, 0) gets none. At (45, 45) smoothstep gives 0.5, and the dune adds 0.75 where the noise
    // is 0 and 1.25 where it is 1.
    h += 2.5 * smoothstep(30, 60, corner) * (0.6 + 0.4 * valueNoise(x, z, 14, 32));
    return h;
}

// The trim follows `height`, because town() gives the houses different ones. At a height of 5 the
// parapet spans 5 to 5.6 and the window's middle is at 3.1. Door, window and awning are on the
// local -z side, which the yaw then turns.
void house(WorldBuilder& w, int n, V2 at, double height, double yaw) {
    // The walls cycle by number: house 3 is plaster, house 4 adobe, house 5 a darker adobe.
    const Colour c = n % 3 == 0 ? Plaster : n % 3 == 1 ? Adobe : Adobe.scaled(0.93);
    w.block("Houses", "House" + std::to_string(n), at, {10, 10}, height, c, yaw);
    w.part("Parapet", "Cube", c.scaled(0.92), {0, height + 0.3, 0}, {10.3, 0.6, 10.3}, false);
    w.part("Door", "Cube", Wood, {0, 1.1, -5.02}, {1.4, 2.2, 0.05}, false);
    w.part("Window", "Cube", Colour{0.2, 0.17, 0.14}, {2.8, height * 0.62, -5.02}, {1.1, 0.9, 0.05}, false);
    // Only even numbers get an awning, so n % 4 is 0 or 2 here and the houses use just the first
    // and third cloths.
    if (n % 2 == 0) w.part("Awning", "Cube", Cloth[n % 4], {0, 2.6, -5.6}, {3.4, 0.08, 1.3}, false);
}

void town(WorldBuilder& w) {
    const V2 west[] = {{-40, -40}, {-24, -42}, {-42, -22}, {-26, -26},
                       {-40, 22},  {-24, 24},  {-42, 40},  {-26, 40}};
    const V2 east[] = {{40, -40}, {24, -40}, {42, -22}, {26, -26}, {40, 22}, {24, 22}, {42, 40}, {26, 42}};
    int n = 0;
    for (V2 at : west) {
        ++n;
        house(w, n, at, 4.5 + unit(static_cast<uint32_t>(n), 41) * 2.5, 0);
    }
    for (V2 at : east) {
        ++n;
        house(w, n, at, 4.5 + unit(static_cast<uint32_t>(n), 41) * 2.5, 180);
    }
    // Courtyard walls between some houses.
    w.wall("Walls", "WallA", {-35, -33}, {-31, -33}, 2.5, 0.6, Mud);
    // Walls B and D are A and C mirrored through the middle of the map: A covers x from -35 to -31
    // at z = -33, and B covers 31 to 35 at z = 33.
    w.wall("Walls", "WallB", {31, 33}, {35, 33}, 2.5, 0.6, Mud);
    w.wall("Walls", "WallC", {-47, 31}, {-37, 31}, 2.5, 0.6, Mud);
    w.wall("Walls", "WallD", {37, -31}, {47, -31}, 2.5, 0.6, Mud);
}

void mosque(WorldBuilder& w) {
    w.block("Mosque", "PrayerHall", {0, 40}, {16, 14}, 8, Plaster);
    // Centred on the roof at 8, the sphere has its lower half inside the hall and shows 4 above
    // it.
    w.part("Dome", "Sphere", Colour{0.3, 0.55, 0.6}, {0, 8, 0}, {9, 8, 9}, false);
    w.part("Arch", "Cube", Wood.scaled(0.7), {0, 1.8, -7.02}, {2.4, 3.6, 0.05}, false);
    w.pillar("Mosque", "Minaret", {11, 47}, 1.4, 17, Plaster.scaled(1.03));
    // A prop takes a place on the map and not an offset from a block, so it repeats the minaret's
    // (11, 47); the two must move together.
    w.prop("Mosque", "MinaretTop", "Sphere", Colour{0.3, 0.55, 0.6}, {11, 47}, 17.2, {2.6, 2.6, 2.6});
}

void square(WorldBuilder& w) {
    w.pillar("Square", "Well", {0, 0}, 1.6, 0.9, Mud);
    const V2 stalls[] = {{-7, 7}, {7, 7}, {-7, -7}, {7, -7}};
    int n = 0;
    for (V2 at : stalls) {
        ++n;
        // Each stall is a quarter turn on from the one before, and the four numbers pick four
        // different cloths: 1, 2, 3 and 0.
        w.block("Square", "Stall" + std::to_string(n), at, {2.6, 1.2}, 0.95, Wood, n * 90.0);
        w.part("Canopy", "Cube", Cloth[n % 4], {0, 2.3, 0}, {3.2, 0.06, 2.2}, false);
        for (double x : {-1.4, 1.4}) w.part("Pole", "Cube", Wood, {x, 1.65, 0.9}, {0.08, 1.3, 0.08}, false);
    }
    // The arches over the avenue.
    for (double z : {-22.0, 22.0}) {
        w.pillar("Square", z < 0 ? "ArchSouthWest" : "ArchNorthWest", {-6, z}, 0.7, 5.5, Adobe);
        w.pillar("Square", z < 0 ? "ArchSouthEast" : "ArchNorthEast", {6, z}, 0.7, 5.5, Adobe);
        // The beam's 13.4 is the 12 between the pillars' middles plus a radius of 0.7 at each end,
        // and its 1.4 is their diameter, so it ends flush with them.
        w.prop("Square", z < 0 ? "ArchSouth" : "ArchNorth", "Cube", Adobe.scaled(0.95), {0, z}, 5.9,
               {13.4, 1, 1.4});
    }
}

void cover(WorldBuilder& w) {
    const std::vector<V2> sandbags = {{0, -30},  {-14, -12}, {14, 12},  {-30, 0},  {30, -2},
                                      {-14, 30}, {16, -32},  {0, 24},   {-50, -8}, {50, 8},
                                      {-8, 52},  {8, -52},   {-52, 50}, {52, -50}};
    // The result is the last argument of the crates' scatter below, so this call must come first.
    // Half a turn covers the ways a sandbag wall can lie, since it looks the same at 180 degrees.
    // Its half diagonal, about 1.66, stays within the 1.8.
    const int n = w.scatter(sandbags, 1.8, [&](V2 s, int k) {
        w.block("Cover", "Sandbags" + std::to_string(k), s, {3.2, 0.9}, 1.0, Sand.scaled(0.9),
                unit(static_cast<uint32_t>(k), 51) * 180);
    });
    const std::vector<V2> crates = {{-18, -6},  {19, 6},   {-12, 14},  {12, -16}, {-33, 12}, {33, -12},
                                    {-20, 48},  {20, -48}, {-48, 12},  {48, -10}, {-4, 32},  {4, -40},
                                    {-30, -50}, {30, 50},  {-52, -30}, {52, 30}};
    w.scatter(
        crates, 1.2,
        [&](V2 s, int k) {
            // A crate is square, so a quarter turn is enough; 52 in place of 51 keys its draws
            // apart from the sandbags'.
            w.block("Cover", "Crate" + std::to_string(k), s, {1.3, 1.3}, 1.3, Wood.scaled(1.2),
                    unit(static_cast<uint32_t>(k), 52) * 90);
        },
        n);
}

void palms(WorldBuilder& w) {
    const std::vector<V2> spots = {{-10, -4},  {10, 4},  {-4, 12},  {4, -12}, {-16, 40},  {16, 34},
                                   {-50, -52}, {50, 52}, {-52, 4},  {52, -4}, {-34, -52}, {34, 52},
                                   {-12, -46}, {12, 46}, {-46, 50}, {46, -50}};
    w.scatter(spots, 1.5, [&](V2 s, int n) {
        // Heights start at 7; a draw of 0.5 gives 8.5.
        w.tree("Palms", "Palm" + std::to_string(n), s, 7 + unit(static_cast<uint32_t>(n), 61) * 3, Palm,
               Frond, true);
    });
}
} // namespace

// The plan leaves `jeep` at false, so it cannot simply take a story level: both kinds of story in
// buildLevel refer to JeepId.
MapPlan dustPlan() {
    MapPlan p;
    // buildLevel counts campaign levels from this: (3 - 1) * 10 + index gives 20 to 29, hence 9
    // enemies on the first level here and 12 on the last.
    p.number = 3;
    p.place = "Dust";
    p.heightMap = "terrain/dust.png";
    p.terrain = std::make_unique<Terrain>(128, 65, 8, groundShape);
    Look& l = p.look;
    l.ground = "terrain-desert";
    l.grass = {0.66, 0.55, 0.38};
    l.peak = {0.72, 0.6, 0.42};
    l.farGround = {0.74, 0.62, 0.42};
    l.hills = {0.72, 0.58, 0.4};
    l.wall = Mud;
    l.sky = {0.45, 0.62, 0.85};
    l.horizon = {0.9, 0.84, 0.72};
    l.ambient = {0.45, 0.42, 0.38};
    l.fog = {0.88, 0.82, 0.7};
    l.fogStart = 70;
    l.fogEnd = 300;
    l.sun = {1, 0.94, 0.82};
    l.sunIntensity = 1.0;
    l.sunRotation = {55, 30, 0};
    l.uniforms = {"dust-desert", "dust-khaki", "dust-shemagh"};
    p.build = [](WorldBuilder& w) {
        town(w);
        mosque(w);
        square(w);
        cover(w);
        palms(w);
    };
    // The fourth level's 10 enemies go 3, 3, 2, 2 over its groups. The first posts lie up to 23.5
    // from their spawn points, close to the limit of 26, and the limit is checked for each member
    // where it really stands, often 3 or more to the side of the post. Moving a corner spawn or
    // its first group outward soon makes buildLevel throw.
    p.levels = {
        level({0, -55}, {guard({0, -36}), guard({-32, -32}), guard({30, -8})}, {{6, -52}, {-10, -24}}),
        level({-55, 0}, {guard({-36, 0}), guard({-8, -24}), guard({-8, 24})}, {{-52, 8}, {-20, 0}}),
        level({55, 0}, {guard({36, 0}), guard({8, 26}), guard({8, -28})}, {{52, -8}, {20, 0}}),
        level({-10, 56}, {guard({-14, 40}), guard({16, 30}), guard({0, 10}), guard({-30, -8})},
              {{-4, 55}, {-18, 16}, {10, 18}}),
        level({-55, -55}, {guard({-33, -50}), guard({-10, -14}), guard({-34, 8}), guard({10, -40})},
              {{-50, -48}, {-20, -30}, {0, -24}}),
        level({55, 55}, {guard({50, 34}), guard({16, 52}), guard({32, 8}), guard({0, -14})},
              {{48, 55}, {32, 32}, {16, 12}}),
        level({-55, 55}, {guard({-50, 32}), guard({-14, 50}), guard({-32, 6}), guard({-8, -20})},
              {{-48, 55}, {-32, 32}, {-16, 12}}),
        level({55, -55}, {guard({50, -32}), guard({16, -50}), guard({32, -8}), guard({0, 14})},
              {{48, -55}, {32, -32}, {16, -12}}),
        level({0, -55}, {guard({0, -34}), guard({-32, -10}), guard({32, 10}), guard({0, 26})},
              {{6, -52}, {-16, -16}, {16, 16}, {-4, 14}}),
        level({-55, 0}, {guard({-36, -4}), guard({-10, 30}), guard({-10, -30}), guard({30, 0})},
              {{-52, 8}, {-22, 12}, {-22, -14}, {14, 4}}),
    };
    return p;
}

} // namespace mapgen
