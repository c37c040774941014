#pragma once
// The primary network's start-up.

#include <string>

namespace ads {

class MobileAds {
public:
    // Starts the network for this application. Ads load with or without it, as they do on a
    // device, where the first load starts the network itself.
    static void Initialize(const std::string& appId);
    static bool isInitialized();
    static const std::string& appId();
};

} // namespace ads
