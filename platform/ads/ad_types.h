#pragma once
// What every ad object of the primary network shares: the request, sizes and positions, the
// arguments its events carry, and the event type itself.

#include <cstddef>
#include <functional>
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

// A list of handlers, run in the order they were added. Adding the same handler twice runs it
// twice. Handlers may add or remove handlers while the event runs: the list is copied first.
template <class... Args> class Event {
public:
    using Handler = std::function<void(const Args&...)>;

    // Returns a token for remove().
    int add(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    Event& operator+=(Handler handler) {
        add(std::move(handler));
        return *this;
    }
    void remove(int token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

    void raise(const Args&... args) const {
        const std::vector<Entry> copy = handlers_;
        for (const Entry& e : copy) e.handler(args...);
    }

private:
    struct Entry {
        int token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int lastToken_ = 0;
};

} // namespace ads
