/*
 * Makes the economy's components known to the engine by type, and publishes the two singleton
 * references as static fields that cannot be written by name.
 */
#include "economy/register_economy.h"

#include "economy/ads_manager.h"
#include "economy/banner_placements.h"
#include "economy/cash_screens.h"
#include "economy/free_cash_offers.h"
#include "economy/free_time_controller.h"
#include "economy/purchase_chime.h"
#include "economy/reward_manager.h"
#include "economy/rewarded_video_button.h"
#include "economy/weapon_badges.h"
#include "economy/weapon_selection_controller.h"

namespace Vornhollow {

void registerEconomyClasses() {
    using engine::registerClass;
    // Advertisement service.
    registerClass<AdsManager>();
    registerClass<mainBanner>();
    registerClass<rectBannerAd>();
    // Registered by address, before any service needs to exist; the reference itself is set later
    // by the first service created.
    engine::registerStaticField("AdsManager.instance", &AdsManager::instance, /*writable=*/false);
    // Rewards and free cash.
    registerClass<RewardManager>();
    // The shared base is registered beside the five offers: its reflect holds the latch, the popup
    // and ResetAD, which checkPayout calls by name.
    registerClass<OfferComponent>();
    registerClass<FreeCashofOneAd>();
    registerClass<FreeCash1>();
    registerClass<FreeCash2>();
    registerClass<FreeCash3>();
    registerClass<FreeCash4>();
    registerClass<FreeCashScript>();
    registerClass<CashStoreScript>();
    registerClass<FreeTimeController>();
    registerClass<RewardedVideoButton>();
    engine::registerStaticField("RewardManager._instance", &RewardManager::_instance, /*writable=*/false);
    // Weapon shop.
    registerClass<WeaponSelectionController>();
    registerClass<WeaponBadges>();
    registerClass<PurchaseChime>();
}

} // namespace Vornhollow
