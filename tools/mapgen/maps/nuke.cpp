// Map 2, "Nuke": a power plant. The reactor hall with its dome, a cooling tower, two
// warehouses, an office block, a yard of shipping containers, tanks and concrete barriers, on
// flat concrete.

#include "mapgen/map_plan.h"

namespace mapgen {

namespace {
const Colour Concrete{0.62, 0.62, 0.6, "concrete"}, DarkConcrete{0.45, 0.45, 0.44, "concrete"},
    Steel{0.5, 0.53, 0.56, "metal"};
const Colour Teal{0.25, 0.45, 0.47, "metal"}, Brick{0.52, 0.3, 0.24, "brick"},
    Yellow{0.85, 0.68, 0.15, "metal"};
const Colour ContainerColours[] = {{0.7, 0.2, 0.15, "metal"},
                                   {0.15, 0.35, 0.6, "metal"},
                                   {0.2, 0.5, 0.3, "metal"},
                                   {0.8, 0.55, 0.15, "metal"},
                                   {0.5, 0.5, 0.52, "metal"}};

// Low noise at two scales with no term tied to a place, so buildings can move without a change to
// the ground's shape.
double groundShape(double x, double z) {
    return 2 + 0.5 * valueNoise(x, z, 30, 21) + 0.15 * valueNoise(x, z, 9, 22);
}

void reactor(WorldBuilder& w) {
    w.block("Reactor", "ReactorHall", {0, 24}, {28, 18}, 11, Concrete);
    // Centred on the roof at 11, the sphere has its lower half inside the hall and rises 5 above
    // it, to 16.
    w.part("Dome", "Sphere", Concrete.scaled(1.08), {0, 11, 0}, {15, 10, 15}, false);
    w.part("Stripe", "Cube", Yellow, {0, 9.5, -9.02}, {28, 0.6, 0.05}, false);
    w.part("Door", "Cube", DarkConcrete.scaled(0.6), {0, 2, -9.03}, {5, 4, 0.06}, false);
    w.block("Reactor", "CoolingTower", {-38, 38}, {14, 14}, 3, Concrete.scaled(0.95));
    // A cylinder's y size is half its height: 12, centred at 12, reaches from 0 to 24. The radius
    // of 10 just covers the corners of the 14 by 14 base, 9.9 from its middle, so the base stays
    // hidden inside.
    w.part("Shell", "Cylinder", Concrete.scaled(1.02), {0, 12, 0}, {20, 12, 20}, false);
    // Narrower than the shell and straddling its top, from 23.9 to 24.5.
    w.part("Rim", "Cylinder", DarkConcrete, {0, 24.2, 0}, {17, 0.3, 17}, false);
    // Pipes between them, overhead.
    w.pillar("Reactor", "PipeSupport1", {-24, 30}, 0.35, 6, Steel);
    w.pillar("Reactor", "PipeSupport2", {-18, 28}, 0.35, 6, Steel);
    w.prop("Reactor", "Pipe", "Cylinder", Steel, {-22, 29.5}, 6.2, {1.2, 9, 1.2}, V3{0, -70, 90});
}

void warehouses(WorldBuilder& w) {
    w.block("Warehouses", "WarehouseA", {38, 34}, {18, 14}, 8, Teal);
    // Lies on the walls' top, from 8 to 8.4, and overhangs them by 0.3 on each side, so its size
    // must follow the block's.
    w.part("Roof", "Cube", Teal.scaled(0.8), {0, 8.2, 0}, {18.6, 0.4, 14.6}, false);
    w.part("Door", "Cube", DarkConcrete, {0, 2.5, -7.03}, {6, 5, 0.06}, false);
    w.block("Warehouses", "WarehouseB", {40, -24}, {14, 24}, 8, Teal.scaled(0.9));
    w.part("Roof", "Cube", Teal.scaled(0.75), {0, 8.2, 0}, {14.6, 0.4, 24.6}, false);
    // This door is in the west face, unlike warehouse A's in the south, so x is its thin side and
    // the offset is half the width of 14 plus 0.03.
    w.part("Door", "Cube", DarkConcrete, {-7.03, 2.5, 0}, {0.06, 5, 6}, false);
    w.block("Warehouses", "Office", {-40, -30}, {14, 12}, 9, Brick);
    // Two rows of windows, centred at 3 and 6.5; the upper ends at 7.1, below the roof at 9.
    for (int f = 0; f < 2; ++f)
        w.part("Windows" + std::to_string(f + 1), "Cube", Colour{0.3, 0.4, 0.5}, {0, 3 + f * 3.5, -6.03},
               {12, 1.2, 0.05}, false);
}

void container(WorldBuilder& w, int n, V2 at, double yaw, bool stacked) {
    // The 5 here and below is the length of ContainerColours; the three must change together.
    const Colour c = ContainerColours[n % 5];
    w.block("Containers", "Container" + std::to_string(n), at, {2.5, 6}, 2.6, c, yaw);
    // Two places further in a table of five is a different entry for any n: container 1 has entry
    // 1 below and entry 3 on top. The middle, 3.9, is the lower one's 2.6 plus half of 2.6.
    if (stacked) w.part("Upper", "Cube", ContainerColours[(n + 2) % 5], {0, 3.9, 0}, {2.5, 2.6, 6});
}

// A container's number sets both its name and its colour, so one inserted midway renames and
// recolours those after it. At 90 degrees the long side of 6 lies along x: the first two, centred
// at -12 and -3, leave a gap of 3 to walk through.
void yard(WorldBuilder& w) {
    int n = 0;
    container(w, ++n, {-12, -12}, 90, true);
    container(w, ++n, {-3, -12}, 90, false);
    container(w, ++n, {8, -12}, 90, false);
    container(w, ++n, {16, -13}, 80, true);
    container(w, ++n, {-8, -26}, 90, false);
    container(w, ++n, {3, -27}, 95, true);
    container(w, ++n, {14, -26}, 90, false);
    container(w, ++n, {-22, 4}, 0, false);
    container(w, ++n, {20, 2}, 15, false);
    container(w, ++n, {-26, -10}, 0, true);
    container(w, ++n, {-30, -47}, 90, false);
    container(w, ++n, {22, 44}, 0, false);
    container(w, ++n, {-10, 48}, 90, true);
    container(w, ++n, {48, 4}, 0, false);
    for (int k = 0; k < 3; ++k) {
        // The tanks run east and slightly south: (26, -2), (32.5, -3), (39, -4). With a diameter
        // of 4.6 each, just under 2 stays open between neighbours.
        w.block("Tanks", "TankBase" + std::to_string(k + 1), {26 + k * 6.5, -2 - k * 1.0}, {4, 4}, 0.4,
                DarkConcrete);
        // Spans 0.2 to 6.2, its foot sunk into the base, which is 0.4 high.
        w.part("Tank", "Cylinder", Steel.scaled(1.1), {0, 3.2, 0}, {4.6, 3, 4.6});
    }
}

void barriers(WorldBuilder& w) {
    const std::vector<V2> spots = {{0, -40},  {-14, -34}, {12, -38}, {-30, -18}, {-6, 0},   {8, 6},
                                   {-34, 14}, {32, 16},   {2, 42},   {-22, 36},  {44, -46}, {-48, -46},
                                   {28, -48}, {-48, 0},   {52, 24},  {-4, -52}};
    // A barrier's half diagonal is about 1.54, so at any turn it stays within the 1.6 given here.
    w.scatter(spots, 1.6, [&](V2 s, int n) {
        w.block("Barriers", "Barrier" + std::to_string(n), s, {3, 0.7}, 1.0, Concrete.scaled(1.05),
                unit(static_cast<uint32_t>(n), 9) * 180);
        // Larger than the barrier by 0.01 on each side, so the two surfaces do not coincide and
        // flicker. It must follow its own block, which the offset is measured from.
        w.part("Stripe", "Cube", Yellow, {0, 0.55, 0}, {3.02, 0.15, 0.72}, false);
    });
}

void lamps(WorldBuilder& w) {
    int n = 0;
    for (int gx = -2; gx <= 2; ++gx)
        for (int gz = -2; gz <= 2; ++gz) {
            // Five by five spots, 24 apart: x runs from -44 to 52 and z from -52 to 44.
            const V2 at{gx * 24.0 + 4, gz * 24.0 - 4};
            // A refused spot gets no lamp; (4, 20), for one, lies inside the reactor hall.
            // Counting after this test leaves no gaps, and a lamp and its light share a number.
            if (!w.scatterFree(at, 1.0)) continue;
            ++n;
            w.pillar("Lamps", "Lamp" + std::to_string(n), at, 0.15, 7, Steel);
            w.prop("Lamps", "Light" + std::to_string(n), "Cube", Colour{1, 0.95, 0.7}, at, 7.1,
                   {0.8, 0.2, 0.4});
        }
}
} // namespace

MapPlan nukePlan() {
    MapPlan p;
    // Makes these campaign levels 10 to 19, with 5 enemies on the first and 9 on the last.
    p.number = 2;
    p.place = "Nuke";
    p.heightMap = "terrain/nuke.png";
    p.terrain = std::make_unique<Terrain>(128, 65, 4, groundShape);
    p.jeep = true; // the trailer story hides it and the camera chases the rig
    Look& l = p.look;
    l.ground = "terrain-plant";
    l.grass = {0.5, 0.5, 0.48};
    l.peak = {0.56, 0.55, 0.52};
    l.farGround = {0.42, 0.43, 0.38};
    l.hills = {0.36, 0.4, 0.34};
    l.wall = DarkConcrete;
    l.sky = {0.5, 0.58, 0.68};
    l.horizon = {0.78, 0.8, 0.82};
    l.ambient = {0.42, 0.42, 0.44};
    l.fog = {0.72, 0.74, 0.76};
    l.fogStart = 50;
    l.fogEnd = 240;
    l.sun = {0.95, 0.95, 0.92};
    l.sunIntensity = 0.85;
    l.sunRotation = {40, 60, 0};
    l.uniforms = {"nuke-black", "nuke-urban", "nuke-blue"};
    // The lamps come last, since they ask scatterFree about each spot as they reach it.
    p.build = [](WorldBuilder& w) {
        reactor(w);
        warehouses(w);
        yard(w);
        barriers(w);
        lamps(w);
    };
    // On the fifth level the goal (22, -46) with yaw 90 puts the truck at (22, -51) and the
    // trailer at (22, -40); buildLevel places both before the enemies, so posts must leave them
    // room. On the fourth, 6 enemies make pairs, and the patrol starts from the second one's own
    // spot, not from the group's post. The last level shares 9 enemies over five groups as 2, 2,
    // 2, 2, 1.
    p.levels = {
        level({0, -54}, {guard({0, -36}), guard({-24, -18}), guard({26, -6})}, {{6, -52}, {-6, -20}}),
        level({-54, -54}, {guard({-40, -44}), guard({-22, -2}), guard({-44, 12})}, {{-52, -46}, {-30, -22}}),
        level({54, -54}, {guard({46, -42}), guard({22, -20}), guard({24, 12})}, {{52, -46}, {30, -36}}),
        level({54, 10}, {guard({38, 10}), guard({18, 40}), patrol({10, -36}, {24, -38})},
              {{52, 2}, {24, 20}}),
        story(level({-54, 0}, {guard({-38, 2}), guard({-10, -34}), guard({12, -2})}, {{-52, 8}, {-14, 8}}),
              Story::Trailer, {22, -46}, 90, "Reach the trailer truck at the south yard"),
        level({0, 56}, {guard({0, 42}), guard({-24, 22}), guard({22, 16}), guard({0, 2})},
              {{6, 54}, {-14, 36}, {14, 36}}),
        level({-54, 54}, {guard({-52, 34}), guard({-22, 48}), guard({-30, 2}), guard({0, -18})},
              {{-46, 54}, {-34, 22}, {-14, 0}}),
        level({54, 54}, {guard({52, 36}), guard({18, 52}), guard({36, 14}), patrol({10, -4}, {-4, -6})},
              {{46, 54}, {30, 22}, {0, 10}}),
        level({-18, -56}, {guard({-20, -38}), guard({-44, -14}), guard({4, -18}), guard({28, -36})},
              {{-12, -54}, {-30, -28}, {16, -20}}),
        level({54, -32},
              {guard({52, -14}), guard({22, -32}), guard({-2, -4}), guard({-30, -20}), guard({22, 24})},
              {{52, -38}, {30, -10}, {0, -36}, {-12, 12}}),
    };
    return p;
}

} // namespace mapgen
