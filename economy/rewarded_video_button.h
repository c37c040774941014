#pragma once
// The road from a watch button to a counted video, which the offers leave to the scene:
//
//   {"type": "Button", "onClick": [{"target": {"ref": "watch2000", "component": "RewardedVideoButton"},
//                                   "method": "Watch"}]},
//   {"type": "RewardedVideoButton", "RewardType": 1, "noVideoPopup": {"ref": "noVideo"}}
//
// Watch() arms the offer (the manager's RewardType and the offer's enable flag) and shows the
// rewarded video. When that video is watched to the end, the offer is armed again (a reset due
// from an earlier count may have disarmed it meanwhile) and ManageAllRewards counts it, once;
// closed early, it counts nothing and the offer is disarmed. Without a loaded video nothing is
// shown and noVideoPopup tells the player so. The button asks for a video when it becomes
// active and after each showing, so one is usually ready.

#include "engine/engine.h"

namespace Vornhollow {

class RewardedVideoButton : public engine::Behaviour {
    VH_COMPONENT(RewardedVideoButton, engine::Behaviour)
public:
    int RewardType = 0; // as RewardManager's: 1 to 4 and 6 the offers, 5 the free time
    engine::Ref<engine::GameObject> noVideoPopup;

    void Watch();
    void CloseNoVideoPopup();

    static void reflect(engine::ClassBuilder<RewardedVideoButton>& c);

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void arm() const;
    void onRewarded();
    void onClosed();

    // The button whose video is on screen; one video shows at a time.
    static inline engine::Ref<RewardedVideoButton> waiting_;
    bool counted_ = false; // this showing has been counted
    uint64_t rewardedToken_ = 0;
    uint64_t closedToken_ = 0;
};

} // namespace Vornhollow
