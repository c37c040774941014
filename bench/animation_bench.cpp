// Soldiers' animation on the processor: 20 soldiers of the committed rig each posed for a frame
// as a level poses them (idle, walk and run blended by speed, the rifle shouldered over the
// legs, a shot's kick added), their bone palettes made for the graphics card; and, for scale,
// the same 20 skinned vertex by vertex on the processor, the work the card does in the game.
#include "animation/animation.h"
#include "engine/core/files.h"
#include "render/assets/texture_assets.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

struct Squad {
    std::shared_ptr<const animation::Rig> rig;
    std::shared_ptr<const animation::SkinnedAsset> body;
    std::vector<std::unique_ptr<animation::AnimationPlayer>> players;
    std::vector<std::vector<animation::Affine>> model;
    std::vector<engine::Matrix4x4> palette;

    Squad() {
        engine::TextureAssets::setFolder(std::filesystem::path(VH_SOURCE_DIR) / "scenes");
        rig = animation::AnimationAssets::loadRig("characters/soldier.rig.json");
        body = animation::AnimationAssets::loadMesh("characters/soldier.mesh.json");
        const animation::Skeleton& s = rig->skeleton;
        const animation::BlendClip moves[] = {
            {rig->clip("idle"), 0}, {rig->clip("walk"), 1.8f}, {rig->clip("run"), 3.6f}};
        for (int i = 0; i < 20; ++i) {
            auto p = std::make_unique<animation::AnimationPlayer>(s);
            p->playBlend(0, moves);
            p->setParameter(0, 0.2f * static_cast<float>(i)); // from standing to a run
            const int upper =
                p->addLayer(animation::LayerMode::Override, animation::maskFrom(s, s.find("spine")));
            p->play(upper, *rig->clip("aim"));
            p->setWeight(upper, i % 2, 0);
            const int kick = p->addLayer(animation::LayerMode::Additive);
            p->play(kick, *rig->clip("fire"));
            p->setWeight(kick, 1, 0);
            p->seek(0, static_cast<float>(i) / 20);
            players.push_back(std::move(p));
        }
        model.resize(players.size());
        palette.resize(body->bones.size());
    }

    // One frame of every soldier: time on, pose, model space, palette.
    void frame() {
        for (size_t i = 0; i < players.size(); ++i) {
            players[i]->update(1.0f / 60);
            rig->skeleton.modelSpace(players[i]->pose(), model[i]);
            for (size_t b = 0; b < body->bones.size(); ++b)
                palette[b] = animation::toMatrix(model[i][b] * body->bones[b].inverseBind);
            benchmark::DoNotOptimize(palette.data());
        }
    }
};

void BM_PoseTwentySoldiers(benchmark::State& state) {
    Squad squad;
    for (auto _ : state) squad.frame();
    state.counters["bones"] = static_cast<double>(squad.palette.size() * squad.players.size());
}
BENCHMARK(BM_PoseTwentySoldiers)->Unit(benchmark::kMicrosecond);

void BM_SkinTwentySoldiersOnTheProcessor(benchmark::State& state) {
    Squad squad;
    squad.frame();
    std::string error;
    const auto text =
        engine::readFile(std::filesystem::path(VH_SOURCE_DIR) / "scenes/characters/soldier.mesh.json");
    const std::optional<animation::ModelMesh> mesh = animation::readModelMesh(*text, error);
    std::vector<animation::Affine> palette(mesh->bones.size());
    std::vector<engine::Vector3> positions(mesh->vertexCount()), normals(mesh->vertexCount());
    for (auto _ : state)
        for (size_t i = 0; i < squad.players.size(); ++i) {
            for (size_t b = 0; b < palette.size(); ++b)
                palette[b] = squad.model[i][b] * mesh->bones[b].inverseBind;
            animation::skin(mesh->positions, mesh->normals, mesh->influences, palette, positions, normals);
            benchmark::DoNotOptimize(positions.data());
        }
    state.counters["vertices"] = static_cast<double>(mesh->vertexCount() * squad.players.size());
}
BENCHMARK(BM_SkinTwentySoldiersOnTheProcessor)->Unit(benchmark::kMicrosecond);

} // namespace
