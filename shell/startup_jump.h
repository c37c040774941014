#pragma once
// The start-up chain: the logo scene hands over to "SplashScreen" one second after it starts,
// which hands over to "MainMenu" one second later. Both force the time scale back to 1 every
// frame, so the delay runs whatever the previous scene left behind.

#include "engine/engine.h"

namespace Vornhollow {

class logojump : public engine::Behaviour {
    VH_COMPONENT(logojump, engine::Behaviour)
public:
    void splashjum(); // loads "SplashScreen"

    static void reflect(engine::ClassBuilder<logojump>& c);

protected:
    void start() override;
    void update() override;
};

class splashjump : public engine::Behaviour {
    VH_COMPONENT(splashjump, engine::Behaviour)
public:
    void splashjum(); // loads "MainMenu"

    static void reflect(engine::ClassBuilder<splashjump>& c);

protected:
    void start() override;
    void update() override;
};

} // namespace Vornhollow
