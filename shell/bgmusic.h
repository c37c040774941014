#pragma once
// Background music that follows the music switch: it survives every scene load and keeps the
// music player on its object silent while the game is frozen or the music is switched off.

#include "engine/engine.h"

namespace Vornhollow {

class BGMUSIC : public engine::Behaviour {
    VH_COMPONENT(BGMUSIC, engine::Behaviour)
protected:
    void start() override;
    void update() override;
};

} // namespace Vornhollow
