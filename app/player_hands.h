#pragma once
// A player's hands and eyes on the headless game, for the campaign: taps on buttons as a finger
// would (the topmost widget at the button's centre takes the tap), waits that let frames run,
// and what the screen shows. Interstitials and videos that open are closed, as a player closes
// them, while waiting.

#include <functional>
#include <stdexcept>
#include <string>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace vornhollow::app {

// The road is blocked: a button that is not there, not shown or covered, or a screen that never
// came. The message says which and where.
struct CampaignStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PlayerHands {
public:
    explicit PlayerHands(engine::World& world) : world_(world) {}

    // Taps the Button at PATH; throws CampaignStop when no tap can reach it.
    void tap(const std::string& path);
    // Runs frames until `done` holds (checked before each frame) or `seconds` of real time have
    // passed; false then.
    bool waitUntil(const std::function<bool()>& done, float seconds);
    // waitUntil, throwing CampaignStop with `what` ("the weapon shop") when it does not come.
    void waitFor(const std::function<bool()>& done, float seconds, const std::string& what);
    // Lets `seconds` of real time pass.
    void wait(float seconds);

    // Whether the object at PATH is on screen (active in the hierarchy).
    bool shows(const std::string& path) const;
    // The Text at PATH, or "" when there is none.
    std::string text(const std::string& path) const;
    // The object at PATH, or null.
    engine::GameObject* object(const std::string& path) const;

private:
    void frame();

    engine::World& world_;
};

} // namespace vornhollow::app
