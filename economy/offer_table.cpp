/*
 * Holds the offer rows and finds one by RewardType. Flags are stored as pointers to RewardManager
 * members and counters as pointers to DataCentre statics, so one piece of code can serve all the
 * offers.
 */
#include "economy/offer_table.h"

#include "storage/data_centre.h"

namespace Vornhollow {

const std::array<FreeCashOffer, 5>& freeCashOffers() {
    using R = RewardManager;
    using D = DataCentre;
    // Built on the first call and kept for the run, so pointers and references to rows stay valid.
    // The FreeCash1 row reads: type 1, 3 videos, 2000 coins, latch 5 seconds.
    static const std::array<FreeCashOffer, 5> offers = {{
        {"FreeCashofOneAd", 6, &R::is1000, "ResetIS1000", &R::abFreeCashforOneAd, "ResetABFreeCashOneAd",
         &D::AdsIncrement1000, 1, 1000, "1000", 1},
        {"FreeCash1", 1, &R::is2000, "ResetIS2000", &R::abFreeCash1, "ResetABFreeCash1", &D::AdsIncrement2000,
         3, 2000, "2000", 5},
        {"FreeCash2", 2, &R::is5000, "ResetIS5000", &R::abFreeCash2, "ResetABFreeCash2", &D::AdsIncrement5000,
         5, 5000, "5000", 5},
        {"FreeCash3", 3, &R::is15000, "ResetIS15000", &R::abFreeCash3, "ResetABFreeCash3",
         &D::AdsIncrement15000, 10, 15000, "15000", 5},
        {"FreeCash4", 4, &R::is50000, "ResetIS50000", &R::abFreeCash4, "ResetABFreeCash4",
         &D::AdsIncrement50000, 20, 50000, "50000", 5},
    }};
    return offers;
}

// Searches by value because type and position differ: type 6 is row 0, type 1 is row 1.
const FreeCashOffer* offerForRewardType(int rewardType) {
    for (const FreeCashOffer& offer : freeCashOffers())
        if (offer.rewardType == rewardType) return &offer;
    return nullptr;
}

} // namespace Vornhollow
