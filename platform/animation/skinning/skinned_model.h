#pragma once
// A skinned mesh from a file, drawn by a SkinnedMeshRenderer it adds to its object and posed by
// a SkeletonAnimator: the one named, or else the first on its object or above it. Without an animator
// (a gun shown in the shop) it stands in its bind pose.
//
//   {"type": "SkinnedModel", "mesh": "characters/soldier.mesh.json",
//    "farMesh": "characters/soldier_far.mesh.json", "texture": "characters/uniforms/dust-desert.png"}
//
// With a `farMesh` (the same bones, fewer triangles) the model draws that one while it stands
// less than `farHeight` pixels tall in the main camera's drawn view (twice that at the low
// quality tier): most soldiers of a level are far, and a software renderer pays for every
// triangle.
//
// Its bones are the joints of the animator's rig of the same names; a bone the rig lacks stays
// in its bind pose (one warning), as does a fold joint it lacks. The animator may be anywhere: the palette is
// carried into the model's own space.

#include "animation/affine.h"
#include "engine/engine.h"
#include "engine/math/matrix4x4.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SkinnedMeshRenderer;
}

namespace animation {

class SkeletonAnimator;
struct SkinnedAsset;

class SkinnedModel : public engine::Behaviour {
    VH_COMPONENT(SkinnedModel, engine::Behaviour)
public:
    std::string mesh;      // the mesh file, under the scenes folder
    std::string farMesh;   // drawn when small on the screen; empty: the mesh always
    float farHeight = 150; // pixels
    std::string texture;   // a picture laid by the mesh's texture coordinates; empty: vertex colours
    engine::Color color = engine::Color::white();
    bool castsShadows = true;
    engine::Ref<SkeletonAnimator> animator; // the one that poses it; none: found on the object or above
    // Joints that fold away while folded() (each with every joint below it): their bones shrink
    // into the named joint, so that part of the body is not drawn (a player's own head and arms
    // seen from the eye), the rest as posed.
    std::vector<std::string> foldJoints;

    engine::SkinnedMeshRenderer* renderer() const { return renderer_; }
    // Whether the far mesh is drawn now.
    bool drawsFar() const { return drawsFar_; }
    bool folded() const { return folded_; }
    void setFolded(bool folded) { folded_ = folded; }
    // The palette last given to the renderer, one matrix a bone.
    const std::vector<engine::Matrix4x4>& palette() const { return palette_; }

    // ---- Used by SkeletonAnimator: the palette for its current joints.
    void pose(SkeletonAnimator& from);

    static void reflect(engine::ClassBuilder<SkinnedModel>& c);

protected:
    void start() override;
    void onDestroy() override;

private:
    void bind(SkeletonAnimator& to);
    void chooseDetail();

    std::shared_ptr<const SkinnedAsset> asset_, far_;
    bool drawsFar_ = false;
    engine::SkinnedMeshRenderer* renderer_ = nullptr;
    engine::Ref<SkeletonAnimator> bound_;
    std::vector<int> joints_; // each bone's joint in the bound rig, -1 when it has none
    std::vector<int> foldTo_; // each bone's joint of foldJoints it folds into, -1 when it stays
    bool folded_ = false;
    std::vector<engine::Matrix4x4> palette_;
};

// The 4 × 4 column-major matrix of a 3 × 4 transform.
engine::Matrix4x4 toMatrix(const Affine& a);

} // namespace animation
