/*
 * Loads a skinned mesh and perhaps a coarser far one, ties each bone to a joint of an animator's
 * rig, and turns that animator's joint transforms into the matrices the renderer draws with.
 * start() loads the assets, sets up the renderer and calls bind(), which fills joints_ and foldTo_
 * with one entry a bone and attaches the model to the animator. After that pose() does the work:
 * it picks the mesh, then builds palette_ from the joints. Both meshes share that one palette, so
 * their bones must agree in name and order.
 */
#include "animation/skinning/skinned_model.h"

#include "animation/animation_assets.h"
#include "animation/skeleton_animator.h"
#include "engine/core/application.h"
#include "render/assets/mesh.h"
#include "render/camera.h"
#include "render/quality.h"
#include "render/renderers/skinned_mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace animation {

engine::Matrix4x4 toMatrix(const Affine& a) {
    // Only the top three rows are written below; the last keeps what a default Matrix4x4 holds,
    // and an affine transform needs 0 0 0 1 there.
    engine::Matrix4x4 m;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) m.at(row, column) = a.at(row, column);
    return m;
}

// At start rather than awake: code that adds a model sets its fields after adding it.
void SkinnedModel::start() {
    asset_ = AnimationAssets::loadMesh(mesh);
    // Returning here leaves renderer_ null and no animator bound, and pose() checks for both
    // before it touches anything.
    if (!asset_) {
        engine::Log::error("SkinnedModel on " + gameObject()->path() + ": no mesh, so nothing is drawn");
        return;
    }
    if (!farMesh.empty()) {
        far_ = AnimationAssets::loadMesh(farMesh);
        // Compared place by place, because the palette is indexed by bone number: the same names
        // in another order would move the far mesh's vertices with the wrong joints.
        const auto sameBones = [&] {
            if (!far_ || far_->bones.size() != asset_->bones.size()) return false;
            for (size_t i = 0; i < far_->bones.size(); ++i)
                if (far_->bones[i].joint != asset_->bones[i].joint) return false;
            return true;
        };
        if (far_ && !sameBones()) {
            engine::Log::warning("SkinnedModel on " + gameObject()->path() + ": far mesh \"" + farMesh +
                                 "\" has other bones than \"" + mesh + "\"; only the near one is drawn");
            far_.reset();
        }
    }
    renderer_ = getComponent<engine::SkinnedMeshRenderer>();
    // A renderer already on the object is reused, and its mesh, colour and shadow setting are
    // overwritten.
    if (!renderer_) renderer_ = gameObject()->addComponent<engine::SkinnedMeshRenderer>();
    renderer_->mesh = asset_->mesh;
    renderer_->color = color;
    renderer_->castsShadows = castsShadows;
    if (!texture.empty()) {
        renderer_->material = AnimationAssets::loadMaterial(texture);
        if (!renderer_->material)
            engine::Log::error("SkinnedModel on " + gameObject()->path() + ": picture \"" + texture +
                               "\" could not be loaded; the mesh shows its own colours");
    }
    // A named animator wins; otherwise the search starts at this object and climbs, so the nearest
    // one is taken. With none, bind() is not called and no palette is sent.
    SkeletonAnimator* a = animator.get();
    for (engine::Transform* t = &transform(); !a && t; t = t->parent())
        a = t->gameObject()->getComponent<SkeletonAnimator>();
    if (a) bind(*a);
}

void SkinnedModel::bind(SkeletonAnimator& to) {
    bound_ = &to;
    joints_.clear();
    std::string missing;
    for (const MeshBone& b : asset_->bones) {
        // Every bone gets an entry, -1 included, so that joints_ lines up with the asset's bones.
        // Without rig data all are -1 and no warning is given.
        const int j = to.rigData() ? to.rigData()->skeleton.find(b.joint) : -1;
        if (j < 0 && to.rigData()) missing += (missing.empty() ? "" : ", ") + b.joint;
        joints_.push_back(j);
    }
    if (!missing.empty())
        engine::Log::warning("SkinnedModel on " + gameObject()->path() + ": the rig \"" + to.rig +
                             "\" has no joint " + missing + "; those bones stay as modelled");
    // Each bone folds into the nearest of foldJoints at or above its joint.
    foldTo_.assign(joints_.size(), -1);
    if (const Rig* rig = to.rigData(); rig && !foldJoints.empty()) {
        std::vector<int> folds;
        std::string unknown;
        for (const std::string& name : foldJoints) {
            const int j = rig->skeleton.find(name);
            if (j >= 0)
                folds.push_back(j);
            else
                unknown += (unknown.empty() ? "" : ", ") + name;
        }
        if (!unknown.empty())
            engine::Log::warning("SkinnedModel on " + gameObject()->path() + ": the rig \"" + to.rig +
                                 "\" has no fold joint " + unknown);
        // Climbs from the bone's own joint towards the root and stops at the first fold joint.
        // With "neck" in foldJoints, a bone on a head joint whose parent is the neck folds into
        // the neck, while one on the spine below it reaches the root and stays -1.
        for (size_t i = 0; i < joints_.size(); ++i)
            for (int j = joints_[i]; j >= 0 && foldTo_[i] < 0; j = rig->skeleton.joint(j).parent)
                if (std::find(folds.begin(), folds.end(), j) != folds.end()) foldTo_[i] = j;
    }
    // Last, because pose() indexes joints_ and foldTo_ by bone and both must be complete before
    // the animator can call it.
    to.attach(*this);
}

// The far mesh below farHeight pixels of the drawn view (the low tier draws it smaller, and
// takes the far mesh up to twice as tall), the near one above 1.2 times that (so that a soldier
// on the line does not flicker between them).
void SkinnedModel::chooseDetail() {
    if (!far_ || !renderer_) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float distance = engine::Vector3::Distance(camera->transform().position(), transform().position());
    // The near mesh's bounds serve whichever mesh is drawn, so a switch does not itself change the
    // measured height.
    const engine::Box& box = asset_->mesh->bounds();
    const float height = 2 * box.extent.y * transform().lossyScale().y;
    // The height of the view at the model's distance; dividing by 360 rather than 180 gives half
    // the angle in radians. At 60 degrees and 10 units away it is 11.5, so a model 1.8 tall fills
    // 0.156 of it, or 168 pixels of 1080.
    const float view = 2 * distance * std::tan(camera->fieldOfView * 3.14159265f / 360);
    const engine::QualityTier tier = engine::RenderQuality::current();
    const float drawn =
        static_cast<float>(engine::Screen::height) * engine::RenderQuality::levelOf(tier).renderScale;
    // With the camera on top of the model the view has no height; the huge number picks the near
    // mesh and avoids dividing by zero.
    const float pixels = view > 1e-4f ? height / view * drawn : 1e9f;
    const float below = farHeight * (tier == engine::QualityTier::Low ? 2.0f : 1.0f);
    // With farHeight 150 the far mesh comes in under 150 pixels and goes out at 180; at 165 the
    // one being drawn stays. On the low tier the two limits are 300 and 360.
    const bool far = drawsFar_ ? pixels < below * 1.2f : pixels < below;
    if (far != drawsFar_ || renderer_->mesh == nullptr) {
        drawsFar_ = far;
        renderer_->mesh = far ? far_->mesh : asset_->mesh;
    }
}

void SkinnedModel::pose(SkeletonAnimator& from) {
    // An animator other than the bound one is ignored: joints_ holds indices into the bound rig's
    // skeleton.
    if (!renderer_ || !asset_ || &from != bound_.get()) return;
    chooseDetail();
    const std::vector<Affine>& model = from.jointTransforms();
    // The animator's space into the model's, when they are not one object.
    engine::Matrix4x4 carry;
    const bool apart = &from.transform() != &transform();
    if (apart) {
        const engine::Transform& a = from.transform();
        const engine::Transform& m = transform();
        // Read right to left: the animator's space to the world, then the world to the model's
        // space. With no turn or scale, an animator at x = 5 and a model at x = 3 put the
        // animator's origin at x = 2.
        carry = engine::Matrix4x4::TRS(m.position(), m.rotation(), m.lossyScale()).inverseAffine() *
                engine::Matrix4x4::TRS(a.position(), a.rotation(), a.lossyScale());
    }
    palette_.resize(asset_->bones.size());
    for (size_t i = 0; i < asset_->bones.size(); ++i) {
        const int j = joints_[i];
        // The inverse bind takes a vertex into the joint's space and the joint's transform puts it
        // where the joint is now, so a joint standing in its bind place changes nothing. The range
        // check covers an animator that has fewer transforms than the rig has joints.
        Affine bone = j >= 0 && static_cast<size_t>(j) < model.size()
                          ? model[static_cast<size_t>(j)] * asset_->bones[i].inverseBind
                          : Affine{};
        if (const int f = foldTo_[i]; folded_ && f >= 0 && static_cast<size_t>(f) < model.size()) {
            // Every vertex of the bone to the fold joint's place: its triangles have no area.
            const engine::Vector3 at = model[static_cast<size_t>(f)].translation();
            // Rows first, with the 3 × 3 part zero: the vertex's own position drops out and only
            // the translation is left.
            bone.m = {0, 0, 0, at.x, 0, 0, 0, at.y, 0, 0, 0, at.z};
        }
        palette_[i] = apart ? carry * toMatrix(bone) : toMatrix(bone);
    }
    renderer_->setBones(palette_);
}

void SkinnedModel::onDestroy() {
    // Undoes the attach() in bind(), so the animator does not go on posing a model that is gone.
    if (SkeletonAnimator* a = bound_.get()) a->detach(*this);
}

void SkinnedModel::reflect(engine::ClassBuilder<SkinnedModel>& c) {
    // Most of these are read once, in start() or bind(), so a later change does not reach the
    // renderer; farHeight and folded are read at each pose().
    c.field("mesh", &SkinnedModel::mesh)
        .field("farMesh", &SkinnedModel::farMesh)
        .field("farHeight", &SkinnedModel::farHeight)
        .field("texture", &SkinnedModel::texture)
        .field("color", &SkinnedModel::color)
        .field("castsShadows", &SkinnedModel::castsShadows)
        .field("animator", &SkinnedModel::animator)
        .field("foldJoints", &SkinnedModel::foldJoints)
        .property<bool>("folded", &SkinnedModel::folded, &SkinnedModel::setFolded);
}

} // namespace animation
