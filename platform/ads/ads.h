#pragma once
// The advertising networks, in one include: the primary network (banners, interstitials,
// the rewarded video), the second video network, and the simulator's controls.

#include "ads/ad_simulator.h"
#include "ads/ad_types.h"
#include "ads/banner_layout.h"
#include "ads/banner_view.h"
#include "ads/interstitial_ad.h"
#include "ads/mobile_ads.h"
#include "ads/reward_based_video_ad.h"
#include "ads/video_network.h"
