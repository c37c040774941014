#pragma once
// The HUD's minimap: a small picture, north up and centred on the player, of what is within
// `range` metres: the player (with a tick toward where it faces), the live enemies of the
// kit's roster and the health kits (objects tagged "HeathKit"), over the plan of the level: every
// solid box collider seen from above. Painted into a texture shown by the Image on its own
// object, every refreshSeconds of real time while it is shown (and at once when the player has
// moved far from the picture's centre, as at a level's spawn); the plan is read from the scene's
// colliders as it is shown, so one prefab serves every map.

#include "engine/engine.h"
#include "render/texture.h"

#include <memory>
#include <vector>

namespace Vornhollow {

class MinimapView : public engine::Behaviour {
    VH_COMPONENT(MinimapView, engine::Behaviour)
public:
    float range = 60;            // metres from the centre to an edge
    int resolution = 96;         // pixels a side
    float refreshSeconds = 0.2f; // real time between paintings
    engine::Color background{0.08f, 0.14f, 0.08f, 0.85f};
    engine::Color playerColor = engine::Color::white();
    engine::Color enemyColor{0.95f, 0.25f, 0.2f, 1};
    engine::Color kitColor{0.3f, 0.95f, 0.4f, 1};
    engine::Color wallColor{0.62f, 0.6f, 0.5f, 0.95f};

    // Read: the place the picture was last painted around.
    engine::Vector3 paintedAt;

    // Paints the picture now.
    void Paint();
    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }

    static void reflect(engine::ClassBuilder<MinimapView>& c);

protected:
    void onEnable() override;
    void update() override;

private:
    void dot(engine::Vector3 offset, engine::Color32 color, int radius);
    void readPlan();
    void paintPlan(engine::Vector3 centre);

    std::shared_ptr<engine::Texture2D> texture_;
    std::vector<engine::Color32> pixels_;
    float nextPaint_ = 0;

    // The plan: a grid of planCell_-metre cells from (planX_, planZ_), 1 where something stands.
    std::vector<unsigned char> plan_;
    std::vector<engine::GameObject*> kits_; // Paint's buffer, kept between frames
    int planColumns_ = 0, planRows_ = 0;
    float planX_ = 0, planZ_ = 0;
    std::vector<int> planColumnOfPixel_;
};

} // namespace Vornhollow
