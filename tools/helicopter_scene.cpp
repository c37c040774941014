// Writes the "Helicopter" scene and its height map into a scenes folder:
//     helicopter_scene DIR           writes DIR/Helicopter.json and DIR/terrain/helicopter-island.png
//     helicopter_scene --check DIR   exits 1, naming the file, when they differ from what it
//                                    would write (the picture is compared by its heights)
#include "engine/core/files.h"
#include "engine/core/png_decode.h"
#include "tools/helicopter_island.h"

#include <nlohmann/json.hpp>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
namespace island = tools::island;

namespace {

// Builds the scene as one JSON tree and the terrain as a grid of 16-bit heights, then either
// writes both or compares them with the files in a folder. The small builders make objects,
// components and references; the larger functions assemble them into the helicopter, the scenery
// and the whole scene. Ground heights, the lake and the pad's place come from the same island
// functions as the height map, so objects stand on the terrain that is drawn. Writing and checking
// share the same two generators, so the output must be identical on every run.
constexpr const char* HeightMap = "terrain/helicopter-island.png";
// A layer is an index while a mask has one bit per layer. Layer 2 would be bit value 4, which
// GroundMask (1, the bit of layer 0) does not contain.
constexpr int HelicopterLayer = 2; // "Ignore Raycast": the ground rays and the cameras see through it
constexpr int GroundMask = 1;      // layer 0, "Default": the terrain and the pad

// ---------------------------------------------------------------- the height map

std::vector<uint16_t> heightSamples() {
    std::vector<uint16_t> samples(static_cast<size_t>(island::Resolution) * island::Resolution);
    for (int row = 0; row < island::Resolution; ++row)
        for (int column = 0; column < island::Resolution; ++column) {
            const double h = island::height(island::sampleX(column), island::sampleZ(row));
            samples[static_cast<size_t>(row) * island::Resolution + static_cast<size_t>(column)] =
                static_cast<uint16_t>(std::lround(h / island::Top * 65535));
        }
    return samples;
}

// Writes the rows; libpng reports failures by jumping back here.
bool encode(png_structp png, png_infop info, FILE* file, const std::vector<uint16_t>& samples,
            std::vector<png_byte>& line) {
    // A libpng error lands here a second time with a nonzero value. The jump runs no destructors,
    // so nothing that owns memory may be created below this line; that is why the row buffer
    // belongs to the caller.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, island::Resolution, island::Resolution, 16, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // Samples begin in the south but a picture begins with its top row, so the rows go out from
    // 512 down to 0.
    for (int row = island::Resolution - 1; row >= 0; --row) {
        for (int column = 0; column < island::Resolution; ++column) {
            const uint16_t v =
                samples[static_cast<size_t>(row) * island::Resolution + static_cast<size_t>(column)];
            // PNG stores 16-bit samples high byte first, whatever the machine's own order. A
            // height of 300 m is sample 32768, written as the bytes 128 and 0.
            line[static_cast<size_t>(column) * 2] = static_cast<png_byte>(v >> 8);
            line[static_cast<size_t>(column) * 2 + 1] = static_cast<png_byte>(v & 0xff);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    return true;
}

// A 16-bit grey PNG, top row (the north edge) first, replacing the file only when complete.
bool writeHeightMap(const fs::path& path, const std::vector<uint16_t>& samples) {
    // The temporary file sits beside the target, so the rename stays within one folder and readers
    // see either the old picture or the whole new one.
    const fs::path temporary = path.string() + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> line(static_cast<size_t>(island::Resolution) * 2);
    // The info struct is only created when the write struct was, and encode only runs with both.
    // If either is null, ok is false and control still passes through the clean-up below, which
    // accepts null handles.
    bool ok = png && info && encode(png, info, file, samples, line);
    png_destroy_write_struct(&png, &info);
    // The close comes first in the condition so that it happens even after a failed encode. Its
    // result counts too, because buffered bytes may reach the disk only now.
    ok = std::fclose(file) == 0 && ok;
    std::error_code error;
    if (ok) fs::rename(temporary, path, error);
    if (!ok || error) fs::remove(temporary, error);
    return ok && !error;
}

// ---------------------------------------------------------------- scene building

double rounded(double v) {
    return std::round(v * 1000) / 1000;
}
Json vec(double x, double y, double z) {
    return Json::array({rounded(x), rounded(y), rounded(z)});
}
// Opaque, with the channels written as given: unlike vec, this does not round them.
Json colour(double r, double g, double b) {
    return Json::array({r, g, b, 1});
}
// A reference is just the id's text and is not looked up here, so the string must match an "id"
// set on some object of the scene. Renaming an id means changing each ref to it as well.
Json ref(const std::string& id) {
    return Json{{"ref", id}};
}

// The position is left out when it rounds to the origin, so an object without one stands at its
// parent's origin. Keys keep the order in which they are set, which makes the order of assignments
// part of the output.
Json object(const std::string& name, Json position = vec(0, 0, 0)) {
    Json o;
    o["name"] = name;
    if (position != vec(0, 0, 0)) o["position"] = std::move(position);
    return o;
}
// The first child creates the "children" array, so an object without children has no such key. The
// returned reference points into that array and is good only until another child is added to the
// same parent, which may move the elements. Finish with one child before adding its next sibling.
Json& add(Json& parent, Json child) {
    parent["children"].push_back(std::move(child));
    return parent["children"].back();
}
// Returns the new component, not the object it was added to. Like the reference from add, it lasts
// only until the next component is added to the same object.
Json& component(Json& o, Json c) {
    o["components"].push_back(std::move(c));
    return o["components"].back();
}
// A coloured box of the given size (the mesh is scaled; children would be too, so parts that
// carry others are plain objects).
Json part(const std::string& name, Json position, Json size, Json colour, const char* mesh = "Cube",
          Json rotation = nullptr) {
    Json o = object(name, std::move(position));
    if (!rotation.is_null()) o["rotation"] = std::move(rotation);
    o["scale"] = std::move(size);
    component(o, {{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", std::move(colour)}});
    return o;
}
// The size goes into the collider and not into a scale, and the centre is an offset in the
// object's own frame, so the object itself stays unscaled at its parent's origin.
Json box(const std::string& name, Json centre, Json size) {
    Json o = object(name);
    component(o, {{"type", "BoxCollider"}, {"center", std::move(centre)}, {"size", std::move(size)}});
    return o;
}

// Where the weights sit in the helicopter's frame (origin on the ground between the skids, z
// forward), and the hub placed over their common centre so that a full helicopter hangs level.
struct Weight {
    const char* id;
    double x, y, z, pounds;
};
// Used in the table below and in the fuel controller's tanks alike, so the hub is balanced for the
// fuel the helicopter really starts with.
constexpr double TankFuel = 600, TankCapacity = 700;
constexpr Weight Weights[] = {
    {"emptyMass", 0, 1.3, 0.05, 3208},       {"pilot", 0.45, 1.5, 1.3, 175},
    {"copilot", -0.45, 1.5, 1.3, 175},       {"cargo", 0, 1.1, -0.8, 500},
    {"tankLeft", -0.5, 0.9, -0.2, TankFuel}, {"tankRight", 0.5, 0.9, -0.2, TankFuel},
};
constexpr double HubHeight = 3.4, TailX = -0.35, TailY = 2.1, TailZ = -7.6;

Json helicopter(double padTop) {
    // The hub goes to the weighted mean of x and z; height plays no part in hanging level. Pilot
    // against copilot and tank against tank cancel in x, so hubX is 0. Along z the moments sum to
    // 160.4 + 455 - 400 - 240 = -24.6 over 5258 pounds, which puts hubZ at about -0.005. Moving or
    // changing a weight moves the hub, the skids and the rotor's sound with it.
    double weight = 0, mx = 0, mz = 0;
    for (const Weight& w : Weights) {
        weight += w.pounds;
        mx += w.x * w.pounds;
        mz += w.z * w.pounds;
    }
    const double hubX = mx / weight, hubZ = mz / weight;

    Json root = object("Helicopter", vec(0, padTop, 0));
    // The cameras and the cockpit's displays find the helicopter by this id.
    root["id"] = "helicopter";
    root["layer"] = HelicopterLayer;
    component(root, {{"type", "HelicopterSetup"}});
    component(root, {{"type", "Rigidbody"}});
    component(root, {{"type", "FlightControlsPositionController"},
                     {"leftPedals", Json::array({ref("pedalLeft")})},
                     {"rightPedals", Json::array({ref("pedalRight")})},
                     {"cyclicSticks", Json::array({ref("cyclicPilot"), ref("cyclicCopilot")})},
                     {"collectiveLevers", Json::array({ref("collectivePilot"), ref("collectiveCopilot")})}});
    component(root, {{"type", "EngineController"}});
    component(root, {{"type", "FuelController"},
                     {"fuelTanks", Json::array({{{"fuelQuantity", TankFuel},
                                                 {"fuelCapacity", TankCapacity},
                                                 {"fuelTankPosition", ref("tankLeft")}},
                                                {{"fuelQuantity", TankFuel},
                                                 {"fuelCapacity", TankCapacity},
                                                 {"fuelTankPosition", ref("tankRight")}}})}});
    component(root, {{"type", "FlightControlsPhysicsController"},
                     {"mainRotorTransform", ref("mainRotorHub")},
                     {"tailRotorTransform", ref("tailRotorHub")},
                     {"terrainLayers", GroundMask}});
    component(root,
              {{"type", "RotorRotator"}, {"mainRotor", ref("mainRotor")}, {"tailRotor", ref("tailRotor")}});
    component(root, {{"type", "RigidBodyController"},
                     {"emptyCenterOfMass", ref("emptyMass")},
                     {"pilotPosition", ref("pilot")},
                     {"copilotPosition", ref("copilot")},
                     {"cargoPosition", ref("cargo")}});
    component(root, {{"type", "SoundController"}});
    component(root, {{"type", "TawsImageController"}, {"terrainLayers", GroundMask}});
    component(root, {{"type", "MfdRangeController"}});
    component(root, {{"type", "FlightPlanController"}});
    component(
        root,
        {{"type", "FlightAutopilot"}, {"landingPoint", ref("padCentre")}, {"terrainLayers", GroundMask}});
    component(root, {{"type", "PilotControls"}, {"terrainLayers", GroundMask}});
    component(root, {{"type", "CrashMonitor"}, {"terrainLayers", GroundMask}});

    // Colliders: skids to stand on, the cabin and the tail boom to hit things with.
    Json& colliders = add(root, object("Colliders"));
    colliders["layer"] = HelicopterLayer;
    for (auto [name, x] : {std::pair{"SkidLeft", -1.1}, std::pair{"SkidRight", 1.1}}) {
        // The box is 0.12 high and centred at 0.06, so its underside is at height 0, the
        // helicopter's origin, and the skids rest exactly on the pad. They are centred fore and
        // aft on the hub, under the common centre of the weights.
        Json skid = box(name, vec(x, 0.06, hubZ), vec(0.12, 0.12, 2.8));
        skid["layer"] = HelicopterLayer;
        add(colliders, std::move(skid));
    }
    Json cabin = box("Cabin", vec(0, 1.55, 0.35), vec(1.7, 1.6, 3.4));
    cabin["layer"] = HelicopterLayer;
    add(colliders, std::move(cabin));
    Json boom = box("TailBoom", vec(0, 1.9, -4.4), vec(0.45, 0.45, 5.6));
    boom["layer"] = HelicopterLayer;
    add(colliders, std::move(boom));

    // What is drawn.
    const Json body = colour(0.78, 0.12, 0.1), dark = colour(0.15, 0.15, 0.17),
               glass = colour(0.35, 0.5, 0.6);
    // The model carries only renderers. Its shapes can change without altering what the helicopter
    // collides with, but a skid moved here must be moved among the colliders too.
    Json& model = add(root, object("Model"));
    // Capsules and cylinders stand along y: turned a quarter about x they lie along the body.
    add(model, part("Cabin", vec(0, 1.55, 0.25), vec(1.7, 1.7, 1.6), body, "Capsule", vec(90, 0, 0)));
    add(model, part("Windscreen", vec(0, 1.85, 1.45), vec(1.5, 0.8, 0.9), glass));
    add(model, part("EngineCowling", vec(0, 2.55, -0.5), vec(1.0, 0.5, 1.8), body));
    add(model, part("TailBoom", vec(0, 1.9, -4.4), vec(0.4, 2.8, 0.4), body, "Cylinder", vec(90, 0, 0)));
    add(model, part("Fin", vec(0, 2.5, -7.2), vec(0.1, 1.2, 0.8), body));
    add(model, part("Stabiliser", vec(0, 1.95, -6.6), vec(2.0, 0.06, 0.5), body));
    for (auto [name, x] : {std::pair{"SkidLeft", -1.1}, std::pair{"SkidRight", 1.1}}) {
        add(model, part(name, vec(x, 0.06, hubZ), vec(0.12, 0.12, 2.8), dark));
        add(model, part(std::string(name) + "StrutFront", vec(x * 0.8, 0.45, hubZ + 0.8),
                        vec(0.08, 0.8, 0.08), dark));
        add(model, part(std::string(name) + "StrutBack", vec(x * 0.8, 0.45, hubZ - 0.8), vec(0.08, 0.8, 0.08),
                        dark));
    }

    // The rotors: hubs (where the forces act) and, below them, the models that spin.
    Json& hub = add(root, object("MainRotorHub", vec(hubX, HubHeight, hubZ)));
    hub["id"] = "mainRotorHub";
    add(hub, part("Mast", vec(0, -0.3, 0), vec(0.15, 0.3, 0.15), dark, "Cylinder"));
    Json& rotor = add(hub, object("MainRotor"));
    rotor["id"] = "mainRotor";
    add(rotor, part("BladeA", vec(0, 0, 0), vec(10.2, 0.05, 0.3), dark));
    add(rotor, part("BladeB", vec(0, 0, 0), vec(0.3, 0.05, 10.2), dark));
    Json& tailHub = add(root, object("TailRotorHub", vec(TailX, TailY, TailZ)));
    tailHub["id"] = "tailRotorHub";
    Json& tail = add(tailHub, object("TailRotor"));
    tail["id"] = "tailRotor";
    add(tail, part("BladeA", vec(0, 0, 0), vec(0.04, 1.6, 0.15), dark));
    add(tail, part("BladeB", vec(0, 0, 0), vec(0.04, 0.15, 1.6), dark));

    // The cockpit's controls, turned by FlightControlsPositionController.
    Json& cockpit = add(root, object("Cockpit", vec(0, 0.9, 1.6)));
    // The id goes on a plain pivot and the scaled box inside it, so the controller turns an
    // unscaled object and the box follows.
    auto control = [&](const char* name, const char* id, Json at, Json size) {
        Json& pivot = add(cockpit, object(name, std::move(at)));
        pivot["id"] = id;
        add(pivot, part("Model", vec(0, 0, 0), std::move(size), dark));
    };
    control("PedalLeft", "pedalLeft", vec(0.3, 0.1, 0.5), vec(0.08, 0.25, 0.05));
    control("PedalRight", "pedalRight", vec(0.6, 0.1, 0.5), vec(0.08, 0.25, 0.05));
    control("CyclicPilot", "cyclicPilot", vec(0.45, 0.2, 0), vec(0.04, 0.6, 0.04));
    control("CyclicCopilot", "cyclicCopilot", vec(-0.45, 0.2, 0), vec(0.04, 0.6, 0.04));
    control("CollectivePilot", "collectivePilot", vec(0.15, 0.15, -0.3), vec(0.05, 0.05, 0.5));
    control("CollectiveCopilot", "collectiveCopilot", vec(-0.75, 0.15, -0.3), vec(0.05, 0.05, 0.5));

    // Where the weights sit.
    Json& weights = add(root, object("Weights"));
    for (const Weight& w : Weights) {
        // The object's place comes from the same row as the hub's calculation, so the two cannot
        // drift apart.
        Json& at = add(weights, object(w.id, vec(w.x, w.y, w.z)));
        at["id"] = w.id;
    }

    // The sounds.
    Json& engineSound = add(root, object("EngineSound", vec(0, 2.5, -0.5)));
    component(engineSound, {{"type", "EngineSound"}});
    component(
        engineSound,
        {{"type", "AudioSource"}, {"clip", "helicopter_engine"}, {"loop", true}, {"playOnAwake", false}});
    Json& rotorSound = add(root, object("RotorSound", vec(hubX, HubHeight, hubZ)));
    component(rotorSound, {{"type", "RotorSound"}});
    component(
        rotorSound,
        {{"type", "AudioSource"}, {"clip", "helicopter_rotor"}, {"loop", true}, {"playOnAwake", false}});

    // The look-along camera sits in the cockpit.
    Json& look = add(root, object("LookCamera", vec(0.45, 2.0, 1.4)));
    look["id"] = "lookCamera";
    look["tag"] = "MainCamera";
    look["active"] = false; // the switcher's second object
    component(look, {{"type", "Camera"}, {"fieldOfView", 70}, {"farClipPlane", 8000}});
    component(look, {{"type", "LookInDirectionOfTravel"},
                     {"rigidBody", ref("helicopter")},
                     {"rootTransform", ref("helicopter")}});
    return root;
}

// Something to judge height and speed by: woods along the valley's sides, a hangar and a
// windsock beside the pad. Drawn only: nothing here is solid, so the flight is the same without.
double unit(int a, int b) { // a fixed pseudo-random number in [0, 1) for the pair
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
    h ^= h >> 13, h *= 0x5bd1e995u, h ^= h >> 15;
    return (h & 0xffffff) / double(0x1000000);
}

Json scenery() {
    Json root = object("Scenery");
    // The hangar and the windsock stand about 44 m and 47 m from the origin, inside the 80 m where
    // the ground is exactly PadFloor, so they need no height lookup. Placed farther out than that,
    // they would.
    const double floor = island::PadFloor;
    Json hangar = object("Hangar", vec(42, floor, 12));
    hangar["rotation"] = vec(0, -90, 0);
    add(hangar, part("Walls", vec(0, 4, 0), vec(18, 8, 22), colour(0.5, 0.53, 0.48)));
    add(hangar, part("Roof", vec(0, 8.4, 0), vec(19, 0.8, 23), colour(0.32, 0.34, 0.36)));
    // The walls end at z = 11. A door 0.1 thick centred at 11.02 stands 0.07 proud of them, so the
    // two faces do not coincide and flicker.
    add(hangar, part("Door", vec(0, 3.5, 11.02), vec(14, 7, 0.1), colour(0.25, 0.27, 0.28)));
    add(root, std::move(hangar));
    Json sock = object("Windsock", vec(-30, floor, 36));
    add(sock, part("Pole", vec(0, 3, 0), vec(0.15, 3, 0.15), colour(0.85, 0.85, 0.85), "Cylinder"));
    add(sock, part("Sock", vec(0, 5.7, 1.2), vec(0.7, 1.2, 0.7), colour(0.95, 0.45, 0.1), "Cylinder",
                   vec(90, 0, 0)));
    add(root, std::move(sock));

    Json woods = object("Woods");
    int tree = 0;
    // The second argument of unit tells the draws apart: 1 and 2 place a wood, 3 to 5 place and
    // size a tree, whose own number is wood * 5 + k. Changing any of these numbers moves the trees
    // and so changes the scene's text.
    for (int wood = 0; wood < 16; ++wood) {
        // Along the valley, a few hundred metres off its axis on either side.
        const double z = -2600 + 5200 * unit(wood, 1);
        const double side = wood % 2 ? 1 : -1;
        // Woods alternate sides, 160 to 580 m from the axis; each tree then strays up to 45 m from
        // the wood's centre in x and in z.
        const double cx = island::valleyX(z) + side * (160 + 420 * unit(wood, 2));
        for (int k = 0; k < 5; ++k) {
            const double x = cx + (unit(wood * 5 + k, 3) - 0.5) * 90;
            const double tz = z + (unit(wood * 5 + k, 4) - 0.5) * 90;
            const double h = island::height(x, tz);
            // Leaves out trees in or at the lake, those high on the hills, and those within 200 m
            // of the pad. The counter goes up only for a tree that is placed, so the names have no
            // gaps.
            if (h < 2 || h > 330 || std::hypot(x, tz) < 2.5 * island::PadRadius) continue;
            // Sizes run from 1.2 to just under 1.9. At 1.2 the crown is 12 m tall with its centre
            // 4.8 m up, so it reaches 1.2 m into the ground, which hides the gap on a slope.
            const double size = 1.2 + 0.7 * unit(wood * 5 + k, 5);
            // One sphere a tree, its foot in the ground: from the air a crown is what shows, and
            // every drawn part costs a draw.
            add(woods, part("Tree" + std::to_string(++tree), vec(x, h + 4 * size, tz),
                            vec(8 * size, 10 * size, 8 * size),
                            colour(0.16, 0.32 + 0.08 * unit(wood, k), 0.13), "Sphere"));
        }
    }
    add(root, std::move(woods));
    return root;
}

Json scene() {
    Json objects = Json::array();

    Json sun = object("Sun");
    sun["rotation"] = vec(50, -30, 0);
    component(sun, {{"type", "Light"}, {"intensity", 1.1}});
    // Objects pushed by name like this one are copied into the array, so they must be complete by
    // then; later changes to the local would not reach the scene.
    objects.push_back(sun);
    Json sky = object("Sky");
    component(sky, {{"type", "RenderSettings"},
                    {"skyColor", colour(0.33, 0.55, 0.85)},
                    {"horizonColor", colour(0.75, 0.84, 0.92)},
                    {"fog", true},
                    {"fogColor", colour(0.75, 0.84, 0.92)},
                    {"fogStartDistance", 1500},
                    {"fogEndDistance", 7000}});
    objects.push_back(sky);

    // The terrain is placed by its south-west corner, which puts the map's centre at the world's
    // origin and agrees with sampleX(0) and sampleZ(0), both -3072.
    Json ground = object("Ground", vec(-island::Side / 2, 0, -island::Side / 2));
    // The height given as the size must be the same Top that scaled the samples, or the terrain
    // would no longer match the heights used to place trees and waypoints.
    component(ground, {{"type", "TerrainCollider"},
                       {"heightmap", HeightMap},
                       {"size", vec(island::Side, island::Top, island::Side)}});
    component(ground, {{"type", "TerrainRenderer"},
                       {"color", colour(0.32, 0.45, 0.22)},
                       {"peakColor", colour(0.62, 0.58, 0.52)}});
    objects.push_back(ground);
    // The lake's surface, drawn just above its floor at height 0.
    objects.push_back(part("Lake", vec(island::LakeX, 0.05, island::LakeZ), vec(90, 1, 90),
                           colour(0.12, 0.3, 0.55), "Plane"));

    // The deck is 0.5 thick and stands on the valley floor, so its top is at 40.5. The helicopter
    // and the outside cameras are placed from this height, and PadCentre marks the same level
    // within the pad.
    const double padTop = island::PadFloor + 0.5;
    Json pad = object("Helipad", vec(0, island::PadFloor, 0));
    add(pad, box("Deck", vec(0, 0.25, 0), vec(20, 0.5, 20)));
    add(pad, part("Surface", vec(0, 0.25, 0), vec(20, 0.5, 20), colour(0.45, 0.45, 0.47)));
    const Json white = colour(0.95, 0.95, 0.95);
    // The marks are 0.02 thick and centred at 0.51, so they lie on the deck's top at 0.5. The
    // uprights' inner edges are at 2.1 either side, and the 4.2 wide bar just fills the space
    // between.
    add(pad, part("MarkLeft", vec(-2.5, 0.51, 0), vec(0.8, 0.02, 7), white));
    add(pad, part("MarkRight", vec(2.5, 0.51, 0), vec(0.8, 0.02, 7), white));
    add(pad, part("MarkBar", vec(0, 0.51, 0), vec(4.2, 0.02, 0.8), white));
    Json& centre = add(pad, object("PadCentre", vec(0, 0.5, 0)));
    centre["id"] = "padCentre";
    objects.push_back(pad);
    objects.push_back(scenery());

    // The flight plan: up the valley, over the north-east hills, east, across the lake and home.
    Json plan = object("FlightPlan");
    component(plan, {{"type", "FlightPlan"}});
    const std::pair<double, double> waypoints[] = {{island::valleyX(2000), 2000},
                                                   {1700, 2300},
                                                   {2300, 200},
                                                   {island::LakeX, island::LakeZ},
                                                   {-700, -700}};
    int n = 0;
    // Each waypoint is 120 m above the ground beneath it. Over the lake, where the height is
    // clamped to 0, that is 120 m above the water.
    for (auto [x, z] : waypoints) {
        Json wp = object("WP" + std::to_string(++n), vec(x, island::height(x, z) + 120, z));
        add(plan, std::move(wp));
    }
    objects.push_back(plan);

    objects.push_back(helicopter(padTop));

    Json chase = object("ChaseCamera", vec(0, padTop + 5, -10));
    chase["id"] = "chaseCamera";
    chase["tag"] = "MainCamera";
    component(chase, {{"type", "Camera"}, {"fieldOfView", 60}, {"farClipPlane", 8000}});
    component(chase,
              {{"type", "smoothFollow"}, {"target", ref("helicopter")}, {"collisionLayers", GroundMask}});
    objects.push_back(chase);
    // Ours: a chase camera that keeps the horizon in view.
    Json horizon = object("HorizonCamera", vec(0, padTop + 2.5, -14));
    horizon["id"] = "horizonCamera";
    component(horizon, {{"type", "Camera"}, {"fieldOfView", 60}, {"farClipPlane", 8000}});
    component(horizon,
              {{"type", "HorizonFollow"}, {"target", ref("helicopter")}, {"collisionLayers", GroundMask}});
    objects.push_back(horizon);
    // The switcher finds the cameras by id, in the order listed; the look camera lies inside the
    // helicopter and the other two are objects of the scene's top level.
    Json switcher = object("CameraSwitcher");
    component(
        switcher,
        {{"type", "ObjectSwitcher"},
         {"comment",
          "C switches between the chase camera, the cockpit's look-along camera and the horizon camera"},
         {"objects", Json::array({ref("chaseCamera"), ref("lookCamera"), ref("horizonCamera")})}});
    objects.push_back(switcher);

    // The cockpit's displays (the prefab is written by tools/cockpit), bound to this helicopter.
    Json cockpit{{"prefab", "prefabs/Cockpit.json"}};
    component(cockpit, {{"type", "MfdRendererController"},
                        {"hcSetup", {{"ref", "helicopter"}, {"component", "HelicopterSetup"}}}});
    objects.push_back(cockpit);
    // The pilot's screen over it: help, camera names, the crash screen (tools/cockpit).
    objects.push_back(Json{{"prefab", "prefabs/PilotScreen.json"}});

    return Json{{"objects", std::move(objects)}};
}

// The writer and the check both use this text, so indentation and the final newline count in the
// comparison.
std::string sceneText() {
    return scene().dump(2) + "\n";
}

// ---------------------------------------------------------------- writing and checking

// The committed file, or nothing when it is missing or cannot be read (then it is stale).
std::string readFile(const fs::path& path) {
    // An empty string stands for the unreadable file. It can never equal the scene's text, and for
    // the picture it is handed to the decoder like any other content.
    return engine::readFile(path).value_or(std::string());
}

// Both files are looked at even when the first differs, so one run names everything that is stale.
int check(const fs::path& dir) {
    int failures = 0;
    const fs::path json = dir / "Helicopter.json";
    if (readFile(json) != sceneText()) {
        std::fprintf(stderr, "%s differs from what tools/helicopter_scene writes: run it again\n",
                     json.c_str());
        ++failures;
    }
    const fs::path png = dir / HeightMap;
    engine::DecodedPng decoded;
    const std::string error = engine::decodePng(readFile(png), 1, 4096, decoded, true);
    std::vector<uint16_t> expected = heightSamples();
    // The format and size are settled first, because the loops index the decoded picture as 513 by
    // 513 16-bit samples. Once same is false they do not run. Comparing samples rather than bytes
    // lets a picture pass that another build of the compression library packed differently.
    bool same = error.empty() && decoded.sixteenBit && decoded.width == island::Resolution &&
                decoded.height == island::Resolution;
    // The decoded picture starts in the north and the expected samples in the south: expected row
    // 0 is compared with picture row 512.
    for (int row = 0; same && row < island::Resolution; ++row)
        for (int column = 0; same && column < island::Resolution; ++column)
            same = decoded.pixels16[static_cast<size_t>(island::Resolution - 1 - row) * island::Resolution +
                                    static_cast<size_t>(column)] ==
                   expected[static_cast<size_t>(row) * island::Resolution + static_cast<size_t>(column)];
    if (!same) {
        std::fprintf(stderr, "%s differs from what tools/helicopter_scene writes%s%s: run it again\n",
                     png.c_str(), error.empty() ? "" : ": ", error.c_str());
        ++failures;
    }
    return failures ? 1 : 0;
}

int write(const fs::path& dir) {
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, opening the temporary
    // picture inside it fails and is reported next.
    fs::create_directories(dir / "terrain", error);
    // The height map goes first, since the scene refers to it. When this returns false, the scene
    // file has not been touched.
    if (!writeHeightMap(dir / HeightMap, heightSamples())) {
        std::fprintf(stderr, "helicopter_scene: cannot write %s\n", (dir / HeightMap).c_str());
        return 1;
    }
    const fs::path json = dir / "Helicopter.json", temporary = dir / "Helicopter.json.tmp";
    {
        // The inner block closes the stream before the rename. Flushing by hand brings out write
        // errors while they can still be reported, and a stream that never opened fails the same
        // test.
        std::ofstream out(temporary, std::ios::binary);
        out << sceneText();
        if (!out.flush()) {
            std::fprintf(stderr, "helicopter_scene: cannot write %s\n", json.c_str());
            fs::remove(temporary, error);
            return 1;
        }
    }
    fs::rename(temporary, json, error);
    if (error) {
        std::fprintf(stderr, "helicopter_scene: cannot write %s: %s\n", json.c_str(),
                     error.message().c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A lone --check is not taken for a folder name but falls through to the usage text. The exit
    // code is 0 for success or a match, 1 for a failed write or a difference, and 2 for wrong
    // arguments.
    if (argc == 2 && std::string(argv[1]) != "--check") return write(argv[1]);
    if (argc == 3 && std::string(argv[1]) == "--check") return check(argv[2]);
    std::fprintf(stderr, "usage: helicopter_scene DIR | helicopter_scene --check DIR\n");
    return 2;
}
