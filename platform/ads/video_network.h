#pragma once
// The second video network: one default placement, prepared by the network itself.
//
//   ads::VideoNetwork::Initialize(gameId, /*testMode=*/false);
//   ...
//   if (ads::VideoNetwork::IsReady()) ads::VideoNetwork::Show();
//
// After initialisation, and after each showing ends, the network needs loadSeconds to have a
// video ready again; with AdSimulator::videoNetworkReady false it never has one.

#include <string>

namespace ads {

class VideoNetwork {
public:
    static void Initialize(const std::string& gameId, bool testMode);
    static bool isInitialized();
    static const std::string& gameId();
    static bool testMode();

    // Whether the default placement has a video to show now.
    static bool IsReady();
    // Shows the default placement's video; when not ready, a warning and nothing.
    static void Show();
};

} // namespace ads
