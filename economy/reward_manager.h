#pragma once
// Counts watched rewarded videos toward the free-cash offers. Each ManageAllRewards call
// counts one video for the offer named by RewardType, if that offer is armed (its enable flag
// at 1) and not guarded (no count in the last second): the offer's counter in the game data
// record goes up by one and the record is saved. RewardType 5 is the free-time video, which
// resumes a paused game. The offers themselves: offer_table.h.
//
// The first manager created in a run registers itself in `_instance` and survives scene
// loads; a later one destroys its own object. Instance() also finds one by type when none has
// registered yet.

#include "engine/engine.h"

namespace Vornhollow {

class RewardManager : public engine::Behaviour {
    VH_COMPONENT(RewardManager, engine::Behaviour)
public:
    static inline engine::Ref<RewardManager> _instance;

    // 1 to 4 and 6: the offers (offer_table.h); 5: the free-time video.
    int RewardType = 0;
    // Enable flags: a video counts only while its offer's flag is 1; cleared a second after
    // a count, so each arming admits one counted video.
    int is1000 = 0;
    int is2000 = 0;
    int is5000 = 0;
    int is15000 = 0;
    int is50000 = 0;
    // Guard flags: 1 during the second after a counted video.
    int abFreeCash1 = 0;
    int abFreeCash2 = 0;
    int abFreeCash3 = 0;
    int abFreeCash4 = 0;
    int abFreeCashforOneAd = 0;
    int abFreeTime = 0; // 1 during the three seconds after the free-time video resumed the game

    static RewardManager* Instance();

    void ManageAllRewards();

    void ResetABFreeCash1() { abFreeCash1 = 0; }
    void ResetABFreeCash2() { abFreeCash2 = 0; }
    void ResetABFreeCash3() { abFreeCash3 = 0; }
    void ResetABFreeCash4() { abFreeCash4 = 0; }
    void ResetABFreeCashOneAd() { abFreeCashforOneAd = 0; }
    void ResetABFreeTime() { abFreeTime = 0; }
    void ResetIS1000() { is1000 = 0; }
    void ResetIS2000() { is2000 = 0; }
    void ResetIS5000() { is5000 = 0; }
    void ResetIS15000() { is15000 = 0; }
    void ResetIS50000() { is50000 = 0; }

    static void reflect(engine::ClassBuilder<RewardManager>& c);

protected:
    void awake() override;
};

} // namespace Vornhollow
