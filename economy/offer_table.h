#pragma once
// The five free-cash offers in one table: the RewardType that selects each, the manager's
// flags that arm and guard it (with their delayed reset operations), its counter in the game
// data record, and when and what it pays.

#include "economy/reward_manager.h"

#include <array>

namespace Vornhollow {

struct FreeCashOffer {
    const char* component; // the offer's component class
    int rewardType;
    int RewardManager::*enable;
    const char* enableReset; // called by name a second after a count
    int RewardManager::*guard;
    const char* guardReset;
    int* counter;  // a DataCentre field, stored under its own name
    int threshold; // pays when the counter is at least this
    int payout;    // coins
    const char* popupText;
    float latchSeconds; // the payout latch is released this long after a payout
};

// In the order FreeCashofOneAd, FreeCash1, FreeCash2, FreeCash3, FreeCash4.
const std::array<FreeCashOffer, 5>& freeCashOffers();

// The offer a RewardType selects; null for any other value (5 is the free-time video).
const FreeCashOffer* offerForRewardType(int rewardType);

} // namespace Vornhollow
