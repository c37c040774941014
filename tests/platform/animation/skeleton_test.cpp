#include "animation_fixture.h"

namespace animation_test {
namespace {

TEST(Skeleton, RefusesJointListsItCannotOrder) {
    struct Case {
        std::vector<animation::Joint> joints;
        const char* error;
    };
    const Case cases[] = {
        {{}, "at least one joint"},
        {{{"a", -1, {}}, {"a", 0, {}}}, "joint 1 (\"a\"): the name is used twice"},
        {{{"a", 1, {}}, {"b", -1, {}}}, "joint 0 (\"a\"): its parent 1 is not an earlier joint"},
        {{{"a", -1, {}}, {"", 0, {}}}, "joint 1 has no name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(animation::Skeleton::create(c.joints, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(Skeleton, ModelSpaceChainsJointsAndThePaletteMovesTheRestMesh) {
    const animation::Skeleton s = arm();
    EXPECT_EQ(s.find("elbow"), 2);
    EXPECT_EQ(s.find("knee"), -1);
    EXPECT_TRUE(s.isWithin(3, 1));
    EXPECT_FALSE(s.isWithin(1, 3));

    std::vector<animation::Affine> model, palette;
    animation::Pose pose = s.restPose();
    s.modelSpace(pose, model);
    s.palette(model, palette);
    EXPECT_TRUE(near(model[3].translation(), {2, 1, 0}));
    for (const animation::Affine& p : palette)
        EXPECT_TRUE(near(p.transformPoint({0.3f, 0.2f, 0.1f}), {0.3f, 0.2f, 0.1f}));

    // The shoulder turned up by 90°: the hand over the shoulder; the elbow bent back by 90°: the
    // hand level again, one metre further along x.
    pose[1].rotation = Quaternion::AngleAxis(90, {0, 0, 1});
    s.modelSpace(pose, model);
    EXPECT_TRUE(near(model[3].translation(), {0, 3, 0}));
    pose[2].rotation = Quaternion::AngleAxis(-90, {0, 0, 1});
    s.modelSpace(pose, model);
    s.palette(model, palette);
    EXPECT_TRUE(near(model[3].translation(), {1, 2, 0}));
    // A point half way along the forearm in the rest mesh follows the forearm.
    EXPECT_TRUE(near(palette[2].transformPoint({1.5f, 1, 0}), {0.5f, 2, 0}));
    EXPECT_TRUE(near((palette[2] * palette[2].rigidInverse()).transformPoint({4, 5, 6}), {4, 5, 6}));
}

TEST(Skinning, BlendsTheJointsOfAVertexByWeight) {
    const animation::Skeleton s = arm();
    animation::Pose pose = s.restPose();
    pose[2].rotation = Quaternion::AngleAxis(90, {0, 0, 1}); // the elbow bent up
    std::vector<animation::Affine> model, palette;
    s.modelSpace(pose, model);
    s.palette(model, palette);

    const Vector3 positions[] = {{1.5f, 1, 0}, {2, 1, 0}, {2, 1, 0}};
    const Vector3 normals[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    animation::SkinInfluence upper{{1, 0, 0, 0}, {1, 0, 0, 0}}, fore{{2, 0, 0, 0}, {1, 0, 0, 0}},
        shared{{1, 2, 0, 0}, {0.5f, 0.5f, 0, 0}};
    const animation::SkinInfluence influences[] = {upper, fore, shared};
    Vector3 out[3], outNormals[3];
    animation::skin(positions, normals, influences, palette, out, outNormals);
    EXPECT_TRUE(near(out[0], {1.5f, 1, 0}));
    EXPECT_TRUE(near(out[1], {1, 2, 0}));         // the hand's end, turned up about the elbow
    EXPECT_TRUE(near(outNormals[1], {-1, 0, 0})); // its top now faces back along the arm
    EXPECT_TRUE(near(out[2], {1.5f, 1.5f, 0}));   // half of each: between
    EXPECT_NEAR(outNormals[2].magnitude(), 1, 1e-5f);
}

} // namespace
} // namespace animation_test
