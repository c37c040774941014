#include "mapgen/characters.h"

#include "mapgen/gun_models.h"

#include <cctype>
#include <cstdint>

namespace mapgen {

namespace {

// The shop's five weapons, as its properties panel describes them (damage, rate, range,
// magazine), in its order. Every gun fires while the trigger is held.
struct GunSpec {
    const char* name;
    double damage, fireInterval, range;
    int magazine, reserve;
    double spread, zoomSpread, zoomFieldOfView, reloadTime, noiseRadius;
    // How it feels: the view's kick a shot (degrees), the spread a shot adds, at most, and how
    // fast it closes again (degrees a second).
    double recoil, bloom, bloomMax, bloomRecovery;
    const char *displayName, *shotClip;
    double
        muzzle; // metres from the gun's origin (the grip) to its muzzle, along its barrel: chargen's models
};
constexpr GunSpec Guns[5] = {
    {"Pistol", 24, 0.5, 25, 12, 72, 1.2, 0.4, 45, 1.2, 30, 1.4, 0.5, 2, 3, "PISTOL", "gunshot_pistol", 0.158},
    {"Smg", 18, 0.1, 35, 30, 180, 2.2, 0.9, 45, 1.6, 40, 0.35, 0.2, 2.5, 1.5, "SMG", "gunshot_smg", 0.37},
    {"AssaultRifle", 30, 0.125, 60, 30, 180, 1.4, 0.35, 35, 2.0, 45, 0.5, 0.25, 2.5, 1.5, "ASSAULT RIFLE",
     "gunshot_rifle", 0.652},
    {"Shotgun", 90, 1.0, 15, 8, 40, 2.8, 1.8, 50, 2.4, 45, 3, 1, 2, 2, "SHOTGUN", "gunshot_shotgun", 0.72},
    {"SniperRifle", 150, 1.43, 150, 5, 30, 0.9, 0.05, 15, 2.8, 60, 4, 1, 3, 2, "SNIPER RIFLE",
     "gunshot_sniper", 0.912},
};

Obj gun(int index) {
    const GunSpec& g = Guns[index];
    Json c = component("Gun");
    c["available"] = index == 0; // the weapon every player owns; the loadout marks the one taken
    c["damage"] = g.damage;
    c["range"] = g.range;
    c["fireInterval"] = g.fireInterval;
    c["spread"] = g.spread;
    c["zoomSpread"] = g.zoomSpread;
    c["zoomFieldOfView"] = g.zoomFieldOfView;
    c["automatic"] = true;
    c["magazineSize"] = g.magazine;
    c["loaded"] = g.magazine;
    c["reserve"] = g.reserve;
    c["reloadTime"] = g.reloadTime;
    c["noiseRadius"] = g.noiseRadius;
    c["recoil"] = g.recoil;
    c["bloom"] = g.bloom;
    c["bloomMax"] = g.bloomMax;
    c["bloomRecovery"] = g.bloomRecovery;
    c["displayName"] = g.displayName;
    c["shotClip"] = g.shotClip;
    // The pump and the bolt throw the case out as the arms work them, well after the shot.
    if (index == 3) c["casingDelay"] = 0.8;
    if (index == 4) c["casingDelay"] = 0.95;
    c["muzzle"] = idRef(weaponId(index) + "Muzzle");
    Obj o(g.name);
    // Held in the arms' hands: the gun's object follows the arms' weapon joint, so that its
    // muzzle (where the flash shows) is the drawn gun's.
    Json follow = component("JointFollower");
    follow["animator"] = idRef(ArmsId, "SkeletonAnimator");
    follow["joint"] = "weapon";
    // It throws no shadow: held at the eye it is not where the body's gun is, and its shadow
    // would fall over the arms and a patch of the ground below them.
    Obj model = gunModel(index, ArmsId);
    model.json()["components"][0]["castsShadows"] = false;
    o.id(weaponId(index)).add(c).add(follow).child(model);
    // Where the flash shows, at the end of the barrel.
    o.child(Obj("Muzzle").id(weaponId(index) + "Muzzle").at(0, 0.04, g.muzzle));
    if (index != 0) o.inactive(); // the manager shows the held gun only
    return o;
}

Obj jeep() {
    const Colour body{0.29, 0.34, 0.2}, dark{0.12, 0.12, 0.1}, glass{0.35, 0.45, 0.5};
    Obj j("Jeep");
    // Starts switched off, under the id by which a story can find it.
    j.id(JeepId).inactive();
    j.child(shape("Chassis", "Cube", body, {0, 0.72, 0.1}, {1.9, 0.5, 3.9}));
    j.child(shape("Hood", "Cube", body.scaled(1.1), {0, 1.05, 1.35}, {1.8, 0.25, 1.3}));
    j.child(shape("Windshield", "Cube", glass, {0, 1.42, 0.62}, {1.75, 0.55, 0.06}));
    j.child(shape("RollBar", "Cube", dark, {0, 1.75, -0.75}, {1.8, 0.08, 0.08}));
    j.child(shape("RollBarLeft", "Cube", dark, {-0.86, 1.32, -0.75}, {0.08, 0.85, 0.08}));
    j.child(shape("RollBarRight", "Cube", dark, {0.86, 1.32, -0.75}, {0.08, 0.85, 0.08}));
    j.child(shape("Seat", "Cube", dark, {0, 0.98, -0.25}, {1.5, 0.12, 0.6}));
    // Turned about x so the flat faces look forward and back, as a spare hung behind the chassis,
    // which ends at z = -1.85.
    j.child(shape("SpareWheel", "Cylinder", dark, {0, 1.0, -2.12}, {0.72, 0.1, 0.72}).rotated({90, 0, 0}));
    const double xs[2] = {-0.98, 0.98}, zs[2] = {-1.25, 1.35};
    int n = 0;
    // Rear axle first, left before right: Wheel1 and Wheel2 are at the back, Wheel3 and Wheel4 in
    // front. The turn about z lays each cylinder's axis across the car, and a centre at 0.4 with a
    // diameter of 0.8 makes the tyre touch the ground.
    for (double z : zs)
        for (double x : xs)
            j.child(shape("Wheel" + std::to_string(++n), "Cylinder", dark, {x, 0.4, z}, {0.8, 0.14, 0.8})
                        .rotated({0, 0, 90}));
    return j;
}
} // namespace

std::string weaponId(int index) {
    return "weapon" + std::to_string(index);
}

// The player's uniform in this map (the sleeves and gloves the view shows): "player-aztec" …
std::string playerUniform(const MapPlan& plan) {
    std::string name = plan.place;
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return "characters/uniforms/player-" + name + ".png";
}

Obj playerRig(const MapPlan& plan, V3 at, double yaw) {
    Obj player("Player");
    player.id(PlayerId).tag("Player").at(at).turned(yaw);
    player.add(capsuleCollider(0.3, 1.8, 0.9)).add(kinematicBody());
    player.add(component("PlayerControls"));
    Json motor = component("PlayerMotor");
    motor["head"] = idRef("head");
    player.add(motor).add(component("PlayerVitals"));
    Json manager = component("WeaponManager");
    manager["firstWeapon"] = 1;
    player.add(manager);
    Json loadout = component("SetPlayerWeapon");
    for (int i = 0; i < 5; ++i) loadout["weapons"].push_back(idRef(weaponId(i)));
    player.add(loadout).add(component("HealthPickerForPlayer"));
    Json zoom = component("DoubleClickControl");
    zoom["delay"] = 0.3;
    // The held gun moves with the arms that hold it (PlayerArms), in place of HeldGunPose.
    player.add(zoom);

    Json camera = component("Camera");
    camera["fieldOfView"] = 60;
    camera["nearClipPlane"] = 0.1;
    camera["farClipPlane"] = 600;
    Json follow = component("FollowCamera"); // chases the story jeep; without a target it stays put
    follow["distance"] = 7;
    follow["height"] = 3;
    Obj eye("Camera");
    // The player hears the fight from the eye.
    eye.id("camera").tag("MainCamera").add(camera).add(follow).add(component("AudioListener"));
    // Held low right of the crosshair, clear of the touch buttons along
    // the right edge and the bottom.
    Obj weapons("Weapons");
    weapons.at(0.1, -0.12, 0.42);
    for (int i = 0; i < GunCount; ++i) weapons.child(gun(i));
    // The arms that hold them, at the eye; beside the camera rather than under it, so that a
    // chase camera leaves them with the body.
    Json rig = component("SkeletonAnimator");
    rig["rig"] = "characters/arms.rig.json";
    Json sleeves = component("SkinnedModel");
    sleeves["mesh"] = "characters/arms.mesh.json";
    sleeves["texture"] = playerUniform(plan);
    sleeves["castsShadows"] = false;
    Json arms = component("PlayerArms");
    arms["weapons"] = idRef(PlayerId, "WeaponManager");
    // Drawn the same size whatever the player's field of view, and on a narrow screen shrunk
    // with its width as the HUD is, so that they stay clear of the HUD's buttons.
    Json fit = component("ViewmodelFit");
    fit["camera"] = idRef("camera", "Camera");
    Obj armsObject("Arms");
    armsObject.id(ArmsId).add(rig).add(sleeves).add(arms).add(fit);
    Obj head("Head");
    head.id("head").at(0, 1.6, 0).child(eye).child(armsObject).child(weapons);
    player.child(head);

    // The body a chasing camera sees, and the eye looking down: a soldier in the player's
    // uniform moved by the player (PlayerBody), holding a model of the held gun; from the eye its
    // head and arms fold away and the gun hides, leaving the first-person arms alone in the view.
    Json soldierRig = component("SkeletonAnimator");
    soldierRig["rig"] = "characters/soldier.rig.json";
    soldierRig["clip"] = "idle";
    Json driver = component("PlayerBody");
    Obj soldier("Soldier");
    soldier.add(soldierRig);
    Json model = component("SkinnedModel");
    model["mesh"] = "characters/soldier.mesh.json";
    model["farMesh"] = "characters/soldier_far.mesh.json";
    model["texture"] = playerUniform(plan);
    model["foldJoints"] = Json::array({"spine"});
    soldier.child(Obj("Body").add(model));
    for (int i = 0; i < GunCount; ++i) {
        Obj held = gunModel(i);
        held.json()["name"] = "Gun" + std::to_string(i);
        held.id("bodyGun" + std::to_string(i)).inactive();
        Json follow = component("JointFollower");
        follow["joint"] = "weapon";
        held.add(follow);
        soldier.child(held);
        driver["guns"].push_back(idRef("bodyGun" + std::to_string(i)));
    }
    soldier.add(driver);
    player.child(soldier);
    if (plan.jeep) player.child(jeep());
    return player;
}

void dressSoldier(Obj& o, const std::string& uniform, int gunIndex, const std::string& clip, double time) {
    Json rig = component("SkeletonAnimator");
    rig["rig"] = "characters/soldier.rig.json";
    if (!clip.empty()) rig["clip"] = clip;
    if (time > 0) rig["time"] = rounded(time);
    o.add(rig);
    Json body = component("SkinnedModel");
    body["mesh"] = "characters/soldier.mesh.json";
    body["farMesh"] = "characters/soldier_far.mesh.json";
    body["texture"] = "characters/uniforms/" + uniform + ".png";
    o.child(Obj("Body").add(body));
    // In the right hand: the "Gun" object follows the weapon joint, so that the enemy's muzzle
    // flash shows at the drawn rifle.
    Obj gun = gunModel(gunIndex);
    gun.json()["name"] = "Gun";
    if (gunIndex == 2) gun.json()["components"][0]["farMesh"] = "characters/guns/gun2_far.mesh.json";
    Json follow = component("JointFollower");
    follow["joint"] = "weapon";
    gun.add(follow);
    o.child(gun);
}

Obj enemy(const std::string& name, const std::string& uniform, V3 at, double yaw, const EnemyStats& s,
          const std::vector<std::string>& patrol) {
    Obj e(name);
    e.at(at).turned(yaw);
    e.add(capsuleCollider(0.3, 1.8, 0.9)).add(kinematicBody());
    Json vitals = component("EnemyVitals");
    vitals["hitPoints"] = rounded(s.hitPoints);
    // The body falls by its death clips and stays where it fell for the level.
    vitals["fallTime"] = 0;
    vitals["removeDelay"] = 0;
    e.add(vitals);
    Json brain = component("EnemyBrain");
    for (const std::string& id : patrol) brain["patrolPoints"].push_back(idRef(id));
    brain["sightRange"] = rounded(s.sightRange);
    brain["attackRange"] = rounded(s.attackRange);
    brain["reactionTime"] = rounded(s.reactionTime);
    // The first group watches the spawn: the player gets a moment to look round before the
    // shooting starts.
    brain["holdFireAtStart"] = 2;
    brain["fireInterval"] = rounded(s.fireInterval);
    brain["damage"] = rounded(s.damage);
    brain["accuracy"] = rounded(s.accuracy);
    e.add(brain);
    // Not in step with the others: the idle starts at a time of its own.
    uint32_t h = 2166136261u; // FNV-1a: the same on every machine
    for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    dressSoldier(e, uniform, 2, "idle", static_cast<double>(h % 300) / 100);
    e.add(component("EnemyAnimator"));
    return e;
}

Obj healthKit(const std::string& name, V3 at) {
    Obj kit(name);
    kit.tag("HeathKit").layer("Ignore Raycast").at(at);
    // The trigger sits on the kit itself and fills 0 to 1 in height. The spin is on the child
    // below, so the box stays still while the case turns.
    kit.add(boxTrigger({0, 0.5, 0}, {1.0, 1.0, 1.0}));
    const Colour white{0.93, 0.93, 0.9}, red{0.8, 0.08, 0.08};
    Json spin = component("SimpleRotateBy");
    spin["rotation"] = vec(0, 1.5, 0);
    Obj turning("Spin");
    turning.at(0, 0.35, 0).add(spin);
    turning.child(shape("Case", "Cube", white, {0, 0, 0}, {0.55, 0.34, 0.4}));
    // The case's top is at 0.17, and bars 0.01 thick around 0.175 lie exactly on it.
    turning.child(shape("CrossA", "Cube", red, {0, 0.175, 0}, {0.3, 0.01, 0.09}));
    turning.child(shape("CrossB", "Cube", red, {0, 0.175, 0}, {0.09, 0.01, 0.3}));
    kit.child(turning);
    return kit;
}

Obj storyGoal(const std::string& id, V3 at) {
    Obj goal("Goal");
    goal.id(id).layer("Ignore Raycast").at(at);
    // The box reaches from the ground to 3 and is as wide as the pad's diameter of 6, so its
    // corners extend past the round pad.
    goal.add(boxTrigger({0, 1.5, 0}, {6, 3, 6}));
    Json broadcaster = component("TaskCompleteBroadCaster");
    // Has to equal the tag playerRig() sets.
    broadcaster["PlayerTag"] = "Player";
    goal.add(broadcaster);
    const Colour beacon{1, 0.8, 0.1};
    goal.child(shape("Pad", "Cylinder", beacon.scaled(0.8), {0, 0.03, 0}, {6, 0.03, 6}));
    goal.child(shape("Beacon", "Cylinder", beacon, {0, 5, 0}, {0.3, 5, 0.3}));
    goal.child(shape("Flag", "Cube", Colour{0.85, 0.15, 0.1}, {0.75, 9.3, 0}, {1.3, 0.8, 0.05}));
    return goal;
}

namespace {
// The origin is on the ground under the middle of the box, which runs from -5.5 to 5.5 in z. The
// two axles are at the rear, and the wheels rest on y = 0.
Obj trailer(const std::string& name, double z, Colour c) {
    Obj t(name);
    t.at(0, 0, z);
    Obj box = shape("Box", "Cube", c, {0, 2.3, 0}, {2.5, 2.9, 11});
    box.add(boxCollider());
    t.child(box);
    const Colour dark{0.1, 0.1, 0.1};
    int n = 0;
    for (double wz : {-4.4, -3.2})
        for (double wx : {-1.05, 1.05})
            t.child(shape("Wheel" + std::to_string(++n), "Cylinder", dark, {wx, 0.5, wz}, {1.0, 0.2, 1.0})
                        .rotated({0, 0, 90}));
    return t;
}
} // namespace

Obj trailerTruck(const std::string& id, V3 at, double yaw) {
    Obj truck("TraillerTruck");
    truck.id(id).at(at).turned(yaw);
    const Colour cab{0.7, 0.16, 0.12}, dark{0.1, 0.1, 0.1};
    // The cab spans z 5.8 to 8.8, which leaves a gap of 0.3 to the trailer's front at 5.5. The
    // truck's origin is the trailer's middle, so it turns about that point and not about the cab.
    Obj body = shape("Cab", "Cube", cab, {0, 1.7, 7.3}, {2.5, 2.6, 3.0});
    body.add(boxCollider());
    truck.child(body);
    truck.child(shape("Windshield", "Cube", Colour{0.3, 0.4, 0.45}, {0, 2.4, 8.81}, {2.2, 0.9, 0.04}));
    int n = 0;
    for (double wx : {-1.1, 1.1})
        truck.child(
            shape("FrontWheel" + std::to_string(++n), "Cylinder", dark, {wx, 0.55, 7.8}, {1.1, 0.2, 1.1})
                .rotated({0, 0, 90}));
    truck.child(trailer("Trailer", 0, Colour{0.82, 0.82, 0.78}));
    return truck;
}

Obj staticTrailer(const std::string& id, V3 at, double yaw) {
    // The z offset is 0 because the real place is set on the next line.
    Obj t = trailer("StaticTrailer", 0, Colour{0.25, 0.45, 0.65});
    t.id(id).at(at).turned(yaw);
    return t;
}

} // namespace mapgen
