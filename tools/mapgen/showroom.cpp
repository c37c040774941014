/*
 * Builds one fixed scene that shows soldiers side by side, each frozen at a chosen moment of a
 * clip. Light, ground and camera are set by hand, then a table of poses drives the row of figures.
 * The result goes into the caller's file map like any other scene.
 */
#include "mapgen/showroom.h"

#include "mapgen/characters.h"
#include "mapgen/objects.h"

namespace mapgen {

void addShowroom(Files& scenes) {
    Json roots = Json::array();
    Obj env("Environment");
    Json sun = component("Light");
    sun["intensity"] = 1.05;
    env.child(Obj("Sun").rotated({40, 35, 0}).add(sun));
    Json settings = component("RenderSettings");
    settings["skyColor"] = colour({0.35, 0.52, 0.75});
    settings["horizonColor"] = colour({0.72, 0.76, 0.78});
    settings["ambientLight"] = colour({0.42, 0.42, 0.44});
    env.child(Obj("Look").add(settings));
    env.child(shape("Ground", "Plane", {0.55, 0.5, 0.42}, {0, 0, 0}, {3, 1, 2}));
    roots.push_back(env.json());

    Json camera = component("Camera");
    camera["fieldOfView"] = 34;
    camera["nearClipPlane"] = 0.3;
    camera["farClipPlane"] = 100;
    roots.push_back(Obj("Camera").tag("MainCamera").at(0, 1.9, -10.5).rotated({6, 0, 0}).add(camera).json());

    // Facing the camera, a clip each, from standing easy to lying dead.
    struct Pose {
        const char* clip;
        double time;
        const char* uniform;
    };
    // Each row is a clip, the time at which it is held and the uniform worn. The spacing below is
    // worked out for these eight rows.
    const Pose poses[] = {{"idle", 0, "aztec-woodland"},         {"walk", 0.2, "aztec-olive"},
                          {"run", 0.15, "aztec-tiger"},          {"aim", 0, "nuke-urban"},
                          {"reload", 0.9, "nuke-black"},         {"cover", 0, "nuke-blue"},
                          {"death_crumple", 0.45, "dust-khaki"}, {"death_back", 2, "dust-desert"}};
    Obj squad("Soldiers");
    int n = 0;
    for (const Pose& p : poses) {
        Obj s(std::string("Soldier_") + p.clip);
        // Eight figures 1.4 m apart run from -4.9 to 4.9, centred on the camera's x. The clip is
        // compared as a std::string because comparing two char pointers would compare addresses,
        // not text.
        s.at(-4.9 + 1.4 * n++, 0, 0).turned(p.clip == std::string("death_back") ? 150 : 180);
        dressSoldier(s, p.uniform, 2, p.clip, p.time);
        // Relies on dressSoldier having put the animator first in the component list. The
        // component is changed as a copy, so it has to be written back before the soldier is
        // copied into the squad.
        Json animator = s.json()["components"][0];
        animator["speed"] = 0; // held at that time: a picture of the pose
        s.json()["components"][0] = animator;
        squad.child(s);
    }
    roots.push_back(squad.json());
    Json scene;
    scene["objects"] = roots;
    scenes["CharacterPoses.json"] = writeSceneJson(scene);
}

} // namespace mapgen
