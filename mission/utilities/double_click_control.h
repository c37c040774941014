#pragma once
// A double tap asks the shooter kit for a zoom toggle. On the object that carries the kit's
// PlayerControls. The first tap of a pair schedules Reset after `delay` seconds of game time;
// the second tap zooms. That reset still runs after the double tap, so a third tap made
// before it starts a count that the older reset clears early.

#include "engine/engine.h"

namespace Vornhollow {

class DoubleClickControl : public engine::Behaviour {
    VH_COMPONENT(DoubleClickControl, engine::Behaviour)
public:
    float delay = 0;

    void Click();
    void DoubleClick();
    void Reset() { counter = 0; }

    static void reflect(engine::ClassBuilder<DoubleClickControl>& c);

protected:
    void update() override;

private:
    int counter = 0;
};

} // namespace Vornhollow
