#pragma once
// The HUD's side of the fight, from the world's combat events and the player's rig: a marker
// on the crosshair for each hit (white; yellow and larger for a head; red and larger for a
// kill), a notice for a kill ("ENEMY DOWN" and how many are left), an arc toward whoever hit the
// player, a red edge that grows as health falls and flashes with each hit, the crosshair
// opening with the held gun's spread, the ammunition's colour when it runs low or out,
// "RELOADING" while a reload runs and "RELOAD" over an empty magazine, and the new gun's name
// when the player switches. On the HUD's object; every widget is optional. It changes only the
// widgets it is given (colours, visibility, turns), never the texts others write.

#include "engine/engine.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Text;
class Texture2D;
} // namespace engine

namespace fpskit {

class CombatHud : public engine::Behaviour {
    VH_COMPONENT(CombatHud, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> hitMarker; // its Images are tinted; shown a moment a hit
    engine::Ref<engine::Text> killNotice;
    // Holders turned about the screen's centre so that their child points at the shooter; the
    // child's Image fades. The newest hit takes the one that has faded most.
    std::vector<engine::Ref<engine::GameObject>> damageArcs;
    engine::Ref<engine::Image> vignette;
    engine::Ref<engine::GameObject> crosshair; // its children move out with the spread
    engine::Ref<engine::Text> ammoText;        // tinted only
    engine::Ref<engine::Text> reloadPrompt;
    engine::Ref<engine::Text> weaponName;

    float markerTime = 0.2f;    // seconds a hit marker shows
    float noticeTime = 1.8f;    // seconds a kill notice shows
    float arcTime = 1.4f;       // seconds a damage arc takes to fade
    float nameTime = 1.5f;      // seconds the new gun's name shows
    float spreadPixels = 9;     // canvas units the crosshair opens a degree of spread
    float lowAmmoShare = 0.25f; // of the magazine, at or below which the ammunition turns
    engine::Color lowAmmoColor{1, 0.62f, 0.2f, 1};
    engine::Color emptyAmmoColor{1, 0.28f, 0.22f, 1};

    // Read (tests, the runner): markers and notices shown so far, the last marker's kind
    // (0 body, 1 head, 2 kill), the angle the newest arc points at (degrees clockwise from
    // ahead), and the vignette's strength.
    int markers = 0;
    int notices = 0;
    int lastMarker = 0;
    float arcAngle = 0;
    float vignetteAlpha = 0;

    static void reflect(engine::ClassBuilder<CombatHud>& c);

protected:
    void awake() override;
    void lateUpdate() override;

private:
    void events(float now);
    void weapon(float now);
    void health(float now);
    void arcs(float now);
    void tint(engine::GameObject& object, engine::Color color);

    std::shared_ptr<engine::Texture2D> vignettePicture_, arcPicture_;
    std::vector<engine::Vector2> crosshairRest_;
    std::vector<float> arcBorn_;
    engine::Color ammoColor_;
    bool ammoColorTaken_ = false;
    float markerUntil_ = -1, noticeUntil_ = -1, nameUntil_ = -1, hurtAt_ = -1e9f;
    int switches_ = -1;
};

} // namespace fpskit
