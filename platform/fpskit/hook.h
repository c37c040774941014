#pragma once
// A hook: a list of handlers that the platform calls when something happens and the game binds
// (an enemy died). Handlers run in binding order; one bound or unbound while the hook runs
// takes effect from the next call.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace fpskit {

template <class... Args> class Hook {
public:
    using Handler = std::function<void(Args...)>;

    // Returns a token for unbind.
    uint64_t bind(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    void unbind(uint64_t token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

    void operator()(Args... args) const {
        const auto handlers = handlers_; // a handler may bind or unbind
        for (const Entry& e : handlers) e.handler(args...);
    }

private:
    struct Entry {
        uint64_t token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    uint64_t lastToken_ = 0;
};

} // namespace fpskit
