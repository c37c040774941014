// The soldiers as the game reads them from the scenes folder: the rigs hold the clips their
// drivers play, every mesh's bones are joints of the rigs that move it, and the clips move the
// body as their names say (the feet stride, the rifle points ahead when aimed, falls end on the
// ground). What chargen writes is checked against the committed files by its own test.
#include "animation_fixture.h"

#include "engine/core/log.h"
#include "render/assets/texture_assets.h"

#include <filesystem>

namespace animation_test {
namespace {

using animation::AnimationAssets;

struct SoldierAssets : ::testing::Test {
    void SetUp() override {
        engine::Log::setConsole(false);
        engine::Log::clear();
        engine::TextureAssets::setFolder(std::filesystem::path(VH_SOURCE_DIR) / "scenes");
        soldier = AnimationAssets::loadRig("characters/soldier.rig.json");
        arms = AnimationAssets::loadRig("characters/arms.rig.json");
        ASSERT_TRUE(soldier && arms);
    }
    void TearDown() override {
        engine::TextureAssets::setFolder({});
        engine::Log::setConsole(true);
    }

    // Each joint's place in the model at `time` of a clip.
    std::vector<animation::Affine> at(const animation::Rig& rig, const std::string& clip, float time) {
        const animation::Clip* c = rig.clip(clip);
        EXPECT_TRUE(c) << clip;
        animation::Pose pose = rig.skeleton.restPose();
        if (c) c->sample(time, pose);
        std::vector<animation::Affine> model;
        rig.skeleton.modelSpace(pose, model);
        return model;
    }
    Vector3 joint(const animation::Rig& rig, const std::vector<animation::Affine>& model, const char* name) {
        const int j = rig.skeleton.find(name);
        EXPECT_GE(j, 0) << name;
        return j >= 0 ? model[static_cast<size_t>(j)].translation() : Vector3{};
    }

    std::shared_ptr<const animation::Rig> soldier, arms;
};

TEST_F(SoldierAssets, RigsHoldTheClipsTheirDriversPlayAndMeshesBindToThem) {
    for (const char* clip : {"idle", "walk", "run", "aim", "fire", "reload", "crouch", "cover", "hit_head",
                             "hit_body", "hit_legs", "hit_left", "hit_right", "death_back", "death_forward",
                             "death_crumple", "hold_0", "hold_4"})
        EXPECT_TRUE(soldier->clip(clip)) << clip;
    for (int gun = 0; gun < 5; ++gun)
        for (const char* clip : {"idle_", "walk_", "fire_", "reload_", "draw_"})
            EXPECT_TRUE(arms->clip(clip + std::to_string(gun))) << clip << gun;

    struct Binding {
        std::string mesh;
        std::vector<const animation::Rig*> rigs;
    };
    std::vector<Binding> bindings = {{"characters/soldier.mesh.json", {soldier.get()}},
                                     {"characters/arms.mesh.json", {arms.get()}}};
    for (int gun = 0; gun < 5; ++gun)
        bindings.push_back(
            {"characters/guns/gun" + std::to_string(gun) + ".mesh.json", {soldier.get(), arms.get()}});
    for (const Binding& b : bindings) {
        const auto mesh = AnimationAssets::loadMesh(b.mesh);
        ASSERT_TRUE(mesh) << b.mesh;
        EXPECT_EQ(mesh, AnimationAssets::loadMesh(b.mesh)) << "loaded once, shared";
        for (const animation::Rig* rig : b.rigs)
            for (const animation::MeshBone& bone : mesh->bones)
                EXPECT_GE(rig->skeleton.find(bone.joint), 0) << b.mesh << ": " << bone.joint;
    }
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SoldierAssets, ClipsMoveTheBodyAsTheirNamesSay) {
    // Walking and running: a foot well ahead of the other as it lands, the two passing half a
    // step later, and the loop closing on itself.
    for (const char* name : {"walk", "run"}) {
        const float length = soldier->clip(name)->length;
        const auto landing = at(*soldier, name, 0), passing = at(*soldier, name, length / 4);
        const float apart = joint(*soldier, landing, "foot.L").z - joint(*soldier, landing, "foot.R").z;
        const float together = joint(*soldier, passing, "foot.L").z - joint(*soldier, passing, "foot.R").z;
        EXPECT_GT(apart, 0.5f) << name;
        EXPECT_LT(std::abs(together), 0.35f) << name;
        EXPECT_TRUE(near(joint(*soldier, at(*soldier, name, length), "hand.L"),
                         joint(*soldier, landing, "hand.L"), 0.01f));
    }
    // Aiming: the rifle level and ahead, at the eyes; the kick throws it back and up.
    const auto aiming = at(*soldier, "aim", 0);
    const animation::Affine& rifle = aiming[static_cast<size_t>(soldier->skeleton.find("weapon"))];
    const Vector3 ahead = rifle.transformVector({0, 0, 1});
    EXPECT_GT(ahead.z, 0.98f);
    EXPECT_NEAR(rifle.translation().y, 1.55f, 0.08f);
    const auto kicked = at(*soldier, "fire", 0.03f);
    EXPECT_LT(joint(*soldier, kicked, "weapon").z, joint(*soldier, aiming, "weapon").z - 0.02f);
    // Down in cover; the magazine out of the rifle half way through a reload.
    EXPECT_LT(joint(*soldier, at(*soldier, "cover", 0), "hips").y, 0.65f);
    const auto reloading = at(*soldier, "reload", 0.8f);
    EXPECT_GT(Vector3::Distance(joint(*soldier, reloading, "magazine"), joint(*soldier, reloading, "weapon")),
              0.1f);
    // Every fall ends on the ground, the head low.
    for (const char* name : {"death_back", "death_forward", "death_crumple"}) {
        const auto end = at(*soldier, name, soldier->clip(name)->length);
        EXPECT_LT(joint(*soldier, end, "hips").y, 0.35f) << name;
        EXPECT_LT(joint(*soldier, end, "head").y, 0.5f) << name;
        EXPECT_GT(joint(*soldier, at(*soldier, name, 0), "head").y, 1.4f) << name;
    }
    // In the first-person view each gun is held low right of the eye, pointing ahead.
    for (int gun = 0; gun < 5; ++gun) {
        const auto held = at(*arms, "idle_" + std::to_string(gun), 0);
        const Vector3 grip = joint(*arms, held, "weapon");
        EXPECT_GT(grip.x, 0.05f) << gun;
        EXPECT_LT(grip.y, -0.1f) << gun;
        EXPECT_GT(grip.z, 0.3f) << gun;
        EXPECT_GT(held[static_cast<size_t>(arms->skeleton.find("weapon"))].transformVector({0, 0, 1}).z,
                  0.98f);
    }
}

TEST_F(SoldierAssets, FilesThatCannotBeReadAreRefusedByName) {
    EXPECT_FALSE(AnimationAssets::loadRig("characters/nobody.rig.json"));
    EXPECT_FALSE(AnimationAssets::loadMesh("../scenes/characters/soldier.mesh.json"));
    EXPECT_FALSE(AnimationAssets::loadRig("characters/soldier.mesh.json"));
    std::string all;
    for (const auto& line : engine::Log::lines()) all += line.text + "\n";
    EXPECT_NE(all.find("rig \"characters/nobody.rig.json\" could not be read"), std::string::npos) << all;
    EXPECT_NE(all.find("must be relative to the scenes folder and stay inside it"), std::string::npos) << all;
    EXPECT_NE(all.find("rig \"characters/soldier.mesh.json\": the rig has no \"joints\""), std::string::npos)
        << all;
}

} // namespace
} // namespace animation_test
