#pragma once
// What every ad object of the primary network shares: the request, sizes and positions, the
// arguments its events carry, and the event type itself.

#include "engine/core/hook.h"

#include <string>
#include <utility>
#include <vector>

namespace ads {

// What a load asks for. The game always sends the default request: no targeting, no extras.
struct AdRequest {
    std::vector<std::string> keywords;

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddKeyword(std::string keyword) {
        request_.keywords.push_back(std::move(keyword));
        return *this;
    }
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

// A banner's size in the network's units (density-independent pixels).
struct AdSize {
    int width = 0;
    int height = 0;

    static const AdSize Banner;          // 320 x 50
    static const AdSize MediumRectangle; // 300 x 250

    friend bool operator==(const AdSize&, const AdSize&) = default;
};
inline const AdSize AdSize::Banner{320, 50};
inline const AdSize AdSize::MediumRectangle{300, 250};

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// "top", "bottom-left", ...
const char* positionName(AdPosition position);
// "320x50 top"
std::string describeBanner(AdSize size, AdPosition position);

struct AdFailedToLoadEventArgs {
    std::string Message;
};

// What a rewarded video pays, as the network reports it.
struct Reward {
    std::string Type;
    double Amount = 0;
};

// The ad objects' events: engine hooks whose handlers take their arguments by const reference.
//   video.OnAdRewarded += [](const ads::Reward& r) { ... };
template <class... Args> using Event = engine::Hook<const Args&...>;

} // namespace ads
