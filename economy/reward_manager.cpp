/*
 * Decides whether a finished video counts and applies its effect. The caller first sets RewardType
 * and the offer's enable flag, then calls ManageAllRewards, which finds the row, raises its
 * counter and saves. It pays no coins itself: the offer components watch the counters. Delayed
 * calls by name later clear the flags.
 */
#include "economy/reward_manager.h"

#include "economy/offer_table.h"
#include "storage/data_centre.h"

namespace Vornhollow {

// Covers calls made before any manager's awake has run. Returns null when there is no world or no
// manager in it; a failed search is not remembered, so the next call searches again.
RewardManager* RewardManager::Instance() {
    if (!_instance) {
        engine::World* world = engine::World::current();
        if (RewardManager* found = world ? world->findFirst<RewardManager>() : nullptr) {
            _instance = found;
            found->gameObject()->keepAcrossLoads();
        }
    }
    return _instance.get();
}

// If Instance() has already registered this very manager, neither branch applies and it stays.
// Otherwise a second manager takes its whole game object with it.
void RewardManager::awake() {
    if (!_instance) {
        _instance = this;
        gameObject()->keepAcrossLoads();
    } else if (_instance.get() != this) {
        engine::World::current()->destroy(gameObject());
    }
}

void RewardManager::ManageAllRewards() {
    if (const FreeCashOffer* offer = offerForRewardType(RewardType)) {
        int& guard = this->*offer->guard;
        // A call within the guard second is dropped, not queued.
        if (guard != 0) return;
        if (this->*offer->enable != 1) return;
        guard = 1;
        ++*offer->counter;
        DataCentre::Save();
        // Both resets fall due a second from now, whatever happens in between. Arming the offer
        // again within that second is therefore undone by the enable reset, and the caller must
        // arm once more before the next count.
        invoke(offer->guardReset, 1);
        invoke(offer->enableReset, 1);
    } else if (RewardType == 5) {
        if (abFreeTime != 0) return;
        abFreeTime = 1;
        engine::Time::setTimeScale(1);
        invoke("ResetABFreeTime", 3);
    }
}

void RewardManager::reflect(engine::ClassBuilder<RewardManager>& c) {
    using R = RewardManager;
    c.field("RewardType", &R::RewardType)
        .field("is1000", &R::is1000)
        .field("is2000", &R::is2000)
        .field("is5000", &R::is5000)
        .field("is15000", &R::is15000)
        .field("is50000", &R::is50000)
        .field("abFreeCash1", &R::abFreeCash1)
        .field("abFreeCash2", &R::abFreeCash2)
        .field("abFreeCash3", &R::abFreeCash3)
        .field("abFreeCash4", &R::abFreeCash4)
        .field("abFreeCashforOneAd", &R::abFreeCashforOneAd)
        .field("abFreeTime", &R::abFreeTime)
        .method("ManageAllRewards", &R::ManageAllRewards)
        .method("ResetABFreeCash1", &R::ResetABFreeCash1)
        .method("ResetABFreeCash2", &R::ResetABFreeCash2)
        .method("ResetABFreeCash3", &R::ResetABFreeCash3)
        .method("ResetABFreeCash4", &R::ResetABFreeCash4)
        .method("ResetABFreeCashOneAd", &R::ResetABFreeCashOneAd)
        .method("ResetABFreeTime", &R::ResetABFreeTime)
        .method("ResetIS1000", &R::ResetIS1000)
        .method("ResetIS2000", &R::ResetIS2000)
        .method("ResetIS5000", &R::ResetIS5000)
        .method("ResetIS15000", &R::ResetIS15000)
        .method("ResetIS50000", &R::ResetIS50000);
}

} // namespace Vornhollow
