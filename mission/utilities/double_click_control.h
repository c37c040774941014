#pragma once
// A double tap asks the shooter kit for a zoom toggle. On the object that carries the kit's
// PlayerControls. The first tap of a pair schedules Reset after `delay` seconds of game time;
// the second tap zooms. That reset still runs after the double tap, so a third tap made
// before it starts a count that the older reset clears early.
//
// Only taps that land on the aiming area (a TouchLookArea, not a button or the stick drawn over
// it) count, and a count is dropped whenever no aiming area is shown (the HUD gave way to the
// pause or a result screen): the tap on the pause button and the one on Resume are no pair.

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
    bool aimAreaShown_ = false;
};

} // namespace Vornhollow
